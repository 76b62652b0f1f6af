/*
 * Loads the drivers and the career routes from one data file, checking the values as it reads
 * them, and turns a status or profit class into display text. A driver's number comes from its
 * place in the file, while a route states its own level and must agree with its place.
 */
#include "game/company/DriversRoster.h"

#include "engine/data/DataFile.h"
#include "engine/ui/Icons.h"
#include "game/core/LevelDataContainer.h"

namespace {

// Ten hours: longer routes would outlast the two-digit minute label's meaning altogether.
constexpr float kLongestRoute = 36000;

// Codepoint returning 0 counts as an unknown icon name; the colour's parts lie in 0 to 1.
IconPicture ReadPicture(const eng::DataNode& n) {
    IconPicture p;
    p.icon = n["icon"].String();
    if (eng::Icons::Codepoint(p.icon) == 0) n["icon"].Fail("the name of an icon of the UI font");
    p.color = n["color"].Vector3In(0, 1);
    return p;
}

}  // namespace

DriversRoster::DriversRoster() : DriversRoster(eng::AssetPath("data/roster.json")) {}

DriversRoster::DriversRoster(const std::string& path) {
    const eng::DataNode root = eng::DataNode::Load(path);
    for (const auto& n : root["drivers"].Elements()) {
        DriversScriptableObj d;
        // The size before the push, so the first driver gets 0 and ById can index directly.
        d.driverID = static_cast<int>(allDrivers.size());
        d.DriverName = n["name"].String();
        if (d.DriverName.empty()) n["name"].Fail("a name");
        d.hireCost = n["hireCost"].IntIn(0, 100000000);
        // The words must stay in the enum's order, as the position found is cast to Profit.
        d.profit =
            static_cast<DriversScriptableObj::Profit>(n["profit"].OneOf({"Low", "Medium", "High"}));
        d.profilePic = ReadPicture(n["portrait"]);
        allDrivers.push_back(std::move(d));
    }
    if (allDrivers.empty()) root["drivers"].Fail("at least one driver");
    for (const auto& n : root["routes"].Elements()) {
        RouteTiming r;
        r.level = n["level"].IntIn(0, kCareerLevelCount - 1);
        // With routes 0 and 1 read, the next must say 2; a gap, duplicate or swap fails.
        if (r.level != static_cast<int>(routes.size()))
            n["level"].Fail(std::to_string(routes.size()) + ": routes in level order");
        r.rewardAmount = n["rewardAmount"].IntIn(0, 1000000);
        r.totalTime = n["totalTime"].FloatIn(1, kLongestRoute);
        routes.push_back(r);
    }
    if (static_cast<int>(routes.size()) != kCareerLevelCount)
        root["routes"].Fail("one route per career level (" + std::to_string(kCareerLevelCount) +
                            ")");
}

// The pointer goes into allDrivers, so adding entries later could invalidate it.
DriversScriptableObj* DriversRoster::ById(int id) {
    if (id < 0 || id >= static_cast<int>(allDrivers.size())) return nullptr;
    return &allDrivers[static_cast<size_t>(id)];
}

const char* StatusName(DriversScriptableObj::Status status) {
    return status == DriversScriptableObj::Status::OnRoute ? "OnRoute" : "Available";
}

// Medium is 1, giving two signs.
std::string ProfitText(DriversScriptableObj::Profit profit) {
    return "Profit: " + std::string(static_cast<size_t>(profit) + 1, '$');
}
