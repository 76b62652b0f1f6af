/*
 * Reads the logos and the name limit from a data file. An icon without a codepoint or an empty
 * logo list is reported through Fail, and colour parts are read within 0 to 1, the limit within 4
 * to 40.
 */
#include "game/company/CompanyLook.h"

#include "engine/data/DataFile.h"
#include "engine/ui/Icons.h"

CompanyLook::CompanyLook() : CompanyLook(eng::AssetPath("data/company.json")) {}

CompanyLook::CompanyLook(const std::string& path) {
    const eng::DataNode root = eng::DataNode::Load(path);
    for (const auto& n : root["logos"].Elements()) {
        IconPicture p;
        p.icon = n["icon"].String();
        if (eng::Icons::Codepoint(p.icon) == 0)
            n["icon"].Fail("the name of an icon of the UI font");
        p.color = n["color"].Vector3In(0, 1);
        logos.push_back(std::move(p));
    }
    if (logos.empty()) root["logos"].Fail("at least one logo");
    nameLimit = root["nameLimit"].IntIn(4, 40);
}
