/*
 * Builds the profile screen as a tree of UI objects and hands the widgets to a CompanyInfo
 * component on its root. That component is made first, so that button and input listeners can
 * refer to it, and gets its logos, name limit and driver faces from the data assets. Names, logo
 * buttons and the current pictures are not filled in here; CompanyInfo::Start does that. Two
 * panels share the screen: the details and the logo picker, which starts hidden.
 */
#include "game/company/CompanyProfileScreen.h"

#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/company/CompanyInfo.h"
#include "game/company/DriversRoster.h"

namespace {

using eng::Theme;
using eng::Vec2;
using eng::Vec4;
using Style = Theme::TextStyle;

eng::RectTransform* Rt(eng::Component* c) {
    return eng::RectTransform::Of(c->gameObject());
}
eng::RectTransform* Rt(eng::GameObject* go) {
    return eng::RectTransform::Of(go);
}

// Runs `fn` on the component through a Ref tested at each click, so a click does nothing once the
// Ref gives null.
template <class Fn>
void OnClick(eng::Button* b, CompanyInfo* info, Fn fn) {
    eng::Ref<CompanyInfo> ref(info);
    b->onClick.AddPersistentListener([ref, fn] {
        if (CompanyInfo* c = ref.Get()) fn(*c);
    });
}

// Returns disc and glyph apart, as CompanyInfo sets the colour on the one and the icon on the
// other; "face" only fills the place until then. At size 280 the glyph gets 280 * 0.62 = 173.6.
std::pair<eng::Image*, eng::Text*> Picture(eng::Transform* parent, const std::string& name,
                                           Vec2 pos, float size) {
    const Theme& t = Theme::Get();
    eng::GameObject* go = eng::CreateUiObject(*parent->gameObject()->scene(), name, parent);
    Rt(go)->Place({0, 1}, pos, {size, size});
    Rt(go)->pivot = {0, 1};
    auto* disc = go->AddComponent<eng::Image>();
    disc->sprite = t.Circle();
    disc->raycastTarget = false;
    eng::Text* glyph =
        t.MakeIcon(go->transform(), name + " Glyph", "face", size * 0.62f, t.palette.textLight);
    Rt(glyph)->Stretch();
    glyph->raycastTarget = false;
    return {disc, glyph};
}

// Lays out a label, an input 60 below it and a save button to the right. With y = -290 the label
// ends at -346, the input runs from -350 to -446, and the next row can start at -470. The button's
// x of 1040 leaves 20 after the input, which ends at 400 + 620 = 1020.
eng::InputField* NameRow(eng::Transform* panel, const char* label, const char* field,
                         const char* button, float y, CompanyInfo* info,
                         void (CompanyInfo::*save)()) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::Text* l = t.MakeLabel(panel, std::string(label) + " Label", label, Style::Body,
                               eng::TextAnchor::MiddleLeft);
    Rt(l)->Place({0, 1}, {400, y}, {600, 56});
    Rt(l)->pivot = {0, 1};
    eng::InputField* f = t.MakeInputField(panel, field, "", {620, 96});
    Rt(f)->Place({0, 1}, {400, y - 60}, {620, 96});
    Rt(f)->pivot = {0, 1};
    eng::Ref<CompanyInfo> ref(info);
    // Ending an edit and pressing the check button run the same `save`, so both may fire for one
    // change; the second writes the same name again.
    f->onEndEdit.AddPersistentListener([ref, save](const std::string&) {
        if (CompanyInfo* c = ref.Get()) (c->*save)();
    });
    eng::Button* b = t.MakeIconButton(panel, button, "check", p.success, p.successDark, 96);
    Rt(b)->Place({0, 1}, {1040, y - 60}, {96, 96});
    Rt(b)->pivot = {0, 1};
    OnClick(b, info, [save](CompanyInfo& c) { (c.*save)(); });
    return f;
}

}  // namespace

CompanyInfo* BuildCompanyProfileScreen(eng::Engine& /*engine*/, eng::GameObject& parent) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::Scene& s = *parent.scene();
    eng::GameObject* screen = eng::CreateUiObject(s, "Company Profile Screen", parent.transform());
    Rt(screen)->Stretch();
    auto* info = screen->AddComponent<CompanyInfo>();
    const CompanyLook& look = eng::DataAssets::Get<CompanyLook>();
    info->_logoButtons = look.logos;
    info->nameLimit = look.nameLimit;
    // Faces and names are pushed in pairs in roster order, since CompanyInfo looks both up by the
    // same driver number.
    for (const DriversScriptableObj& d : eng::DataAssets::Get<DriversRoster>().allDrivers) {
        info->_faces.push_back(d.profilePic);
        info->_driverNames.push_back(d.DriverName);
    }

    eng::GameObject* details =
        t.MakePanel(screen->transform(), "Company Info Panel", {1220, 820}, p.panel);
    t.MakeHeader(details, "COMPANY PROFILE", p.primary, 110);
    info->_companyInfoPanel = details;
    auto [logoDisc, logoGlyph] = Picture(details->transform(), "Company Logo", {60, -160}, 280);
    info->_logoDisc = logoDisc;
    info->_logoImage = logoGlyph;
    eng::Button* edit = t.MakeTextButton(details->transform(), "Edit Logo Button", "CHANGE LOGO",
                                         p.accent, p.accentDark, {280, 90});
    Rt(edit)->Place({0, 1}, {60, -470}, {280, 90});
    Rt(edit)->pivot = {0, 1};
    OnClick(edit, info, [](CompanyInfo& c) { c.BTNOpenLogoPanel(); });
    info->EditButton = edit;

    eng::Text* name = t.MakeLabel(details->transform(), "Company Name Text", "", Style::Title,
                                  eng::TextAnchor::MiddleLeft);
    Rt(name)->Place({0, 1}, {400, -150}, {780, 110});
    Rt(name)->pivot = {0, 1};
    name->color = p.textDark;
    name->bestFit = true;
    name->bestFitMaxSize = 72;
    info->_companyNameText = name;
    info->_companyNameInputField =
        NameRow(details->transform(), "Company name", "Company Name Input",
                "Save Company Name Button", -290, info, &CompanyInfo::SaveCompanyName);
    info->_driverNameInputField =
        NameRow(details->transform(), "Driver name", "Driver Name Input", "Save Driver Name Button",
                -470, info, &CompanyInfo::SaveDriverName);

    auto [faceDisc, faceGlyph] = Picture(details->transform(), "Driver Avatar", {60, -610}, 170);
    info->_avatarDisc = faceDisc;
    info->_avatarButton = faceGlyph;
    eng::Text* faceLabel = t.MakeLabel(details->transform(), "Driver Avatar Label", "Your driver",
                                       Style::Body, eng::TextAnchor::MiddleLeft);
    // The label's middle lies at -668 - 28 = -696, level with the disc's centre at -610 - 85 =
    // -695.
    Rt(faceLabel)->Place({0, 1}, {260, -668}, {700, 56});
    Rt(faceLabel)->pivot = {0, 1};
    info->_avatarName = faceLabel;

    // The picker covers the details while open.
    eng::GameObject* picker = eng::CreateUiObject(s, "Logo Panel", screen->transform());
    Rt(picker)->Stretch();
    t.MakeBackdrop(picker->transform(), "Logo Backdrop");
    eng::GameObject* box = t.MakePanel(picker->transform(), "Logo Picker", {900, 560}, p.panel);
    t.MakeHeader(box, "CHOOSE A LOGO", p.accent, 110);
    eng::GameObject* holder = eng::CreateUiObject(s, "Logo Buttons Holder", box->transform());
    Rt(holder)->Place({0.5f, 1}, {0, -140}, {840, 380});
    Rt(holder)->pivot = {0.5f, 1};
    auto* grid = holder->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = {150, 150};
    grid->spacing = {40, 40};
    // Four columns take 4 * 150 + 3 * 40 = 720 of the 840 width. Two rows take 340 of the 380
    // height, so eight logos fit and a ninth would need a row outside it.
    grid->columns = 4;
    grid->childAlignment = eng::TextAnchor::UpperCenter;
    info->_logoButtonsHolder = holder->transform();
    info->_logoPanel = picker;
    // CompanyInfo shows it from BTNOpenLogoPanel and hides it again in SelectLogo.
    picker->SetActive(false);
    return info;
}
