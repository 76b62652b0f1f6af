/*
 * Runs the main menu's top bar, where each button has a panel, an image and a pressed flag that
 * SlotOf ties together. Garage, drivers and map go through Toggle, which keeps one of them open at
 * a time; company and settings have handlers of their own that only open. Panels can also be
 * closed without a button press, which leaves flags and colours behind, and SyncWithPanels then
 * corrects them from what is really open.
 */
#include "game/menu/UINewButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/level/GameManager.h"
#include "game/platform/Adverts.h"
#include "game/platform/Analytics.h"

namespace {
void Show(eng::Ref<eng::GameObject>& go, bool on) {
    if (auto* g = go.Get()) g->SetActive(on);
}
}  // namespace

void UINewButtons::Start() {
    Show(_driversPanel, false);
    Show(_mapPanel, false);
    Show(_companyEditPanel, false);
    // After a completed level the garage panel keeps its state. The settings panel isn't hidden
    // here because Settings::Start hides it.
    if (!GameManager::levelCompeleted) Show(_garagePanel, false);
    Show(_processVolume, false);
}

// Returns pointers to this object's own members, so writing through a slot changes the bar itself.
// Settings is also the fallback, so the pointers are never null, though the refs behind them may
// be empty.
UINewButtons::Slot UINewButtons::SlotOf(TopBarButtonPressed b) {
    switch (b) {
        case TopBarButtonPressed::garage:
            return {&_garagePanel, &_garageButtonImage, &_garageButtonPressed};
        case TopBarButtonPressed::drivers:
            return {&_driversPanel, &_driversButtonImage, &_DriversButtonPressed};
        case TopBarButtonPressed::map:
            return {&_mapPanel, &_mapButtonImage, &_mapButtonPressed};
        case TopBarButtonPressed::companyEdit:
            return {&_companyEditPanel, &_companyEditButtonImage, &_companyEditPressed};
        case TopBarButtonPressed::settingsEdit:
            break;
    }
    return {&_settingsEditPanel, &_settingsEditButtonImage, &_settingsEditPressed};
}

void UINewButtons::Tint(eng::Ref<eng::Image>& image, eng::Vec4 colour) {
    if (auto* i = image.Get()) i->color = colour;
}

void UINewButtons::HidePanels() {
    for (auto b :
         {TopBarButtonPressed::garage, TopBarButtonPressed::drivers, TopBarButtonPressed::map,
          TopBarButtonPressed::companyEdit, TopBarButtonPressed::settingsEdit})
        Show(*SlotOf(b).panel, false);
}

// Pressing drivers while it is closed shows the process volume, hides the career select, resets
// the bar, sets the flag and opens the panel. A second press finds the flag set and reverses all
// that.
void UINewButtons::Toggle(TopBarButtonPressed b, const char* event) {
    Slot s = SlotOf(b);
    if (b == TopBarButtonPressed::garage) {
        if (GameManager::levelCompeleted)
            Show(_careerSelect, false);
        else if (auto* ads = Adverts::Current())
            ads->ShowInterstitialAd();
    }
    if (*s.pressed) {
        Show(_careerSelect, true);
        Show(_processVolume, false);
    } else {
        Show(_processVolume, true);
        Show(_careerSelect, false);
    }
    // Has to be false: true would clear the flag that the next line flips, and a second press
    // would open the panel again instead of closing it.
    BTNResetTopBar(false);
    *s.pressed = !*s.pressed;
    _topBarButtonPressed = b;
    Tint(*s.image, *s.pressed ? _pressedColor : _unPressedColor);
    Show(*s.panel, *s.pressed);
    // With the other flags cleared, their next press opens. After drivers and then map, pressing
    // drivers opens it again.
    for (auto other :
         {TopBarButtonPressed::garage, TopBarButtonPressed::drivers, TopBarButtonPressed::map,
          TopBarButtonPressed::companyEdit, TopBarButtonPressed::settingsEdit}) {
        if (other == b) continue;
        Slot o = SlotOf(other);
        *o.pressed = false;
        if (other == TopBarButtonPressed::garage || other == TopBarButtonPressed::drivers ||
            other == TopBarButtonPressed::map)
            Tint(*o.image, _unPressedColor);
    }
    Analytics::LogEvent(event);
}

void UINewButtons::BTNDriversTop() {
    Toggle(TopBarButtonPressed::drivers, "Main_Menu_Top_Bar_Drivers_Button_Pressed");
}

void UINewButtons::BTNGarageTop() {
    Toggle(TopBarButtonPressed::garage, "Main_Menu_Top_Bar_Garage_Button_Pressed");
}

void UINewButtons::BTNMapTop() {
    Toggle(TopBarButtonPressed::map, "Main_Menu_Top_Bar_Map_Button_Pressed");
}

// Other panels stay as they are; only their flags are cleared.
void UINewButtons::BTNCompanyEditTOP() {
    _companyEditPressed = !_companyEditPressed;
    Tint(_companyEditButtonImage, _pressedColor);
    if (_companyEditPressed) {
        Show(_companyEditPanel, true);
        FalseAllButtons();  // clears its own flag too, so every press opens the panel
    } else {
        Tint(_companyEditButtonImage, _unPressedColor);
        Show(_companyEditPanel, false);
    }
    Analytics::LogEvent("Main_Menu_Top_Bar_Company_Edit_Button_Pressed");
}

void UINewButtons::BTNSettingsTOP() {
    // This advert is hidden again by Settings::ApplyVolumeToSources when the settings panel is
    // disabled in the first scene.
    if (auto* ads = Adverts::Current()) ads->ShowRecBanner();
    _settingsEditPressed = true;
    Tint(_settingsEditButtonImage, _pressedColor);
    Show(_settingsEditPanel, true);
    // Leaves the settings flag set, as FalseAllButtons doesn't touch it.
    FalseAllButtons();
    Analytics::LogEvent("Main_Menu_Top_Bar_Settings_Button_Pressed");
}

// Resets the button only. The close listener made in BuildSettingsPanel hides the panel itself.
void UINewButtons::BTNSettingsFalse() {
    _settingsEditPressed = false;
    Tint(_settingsEditButtonImage, _unPressedColor);
}

void UINewButtons::BTNResetTopBar(bool pressingBackBTN) {
    for (auto b :
         {TopBarButtonPressed::garage, TopBarButtonPressed::drivers, TopBarButtonPressed::map,
          TopBarButtonPressed::companyEdit, TopBarButtonPressed::settingsEdit})
        Tint(*SlotOf(b).image, _unPressedColor);
    BTNResetTopBarSameColor(pressingBackBTN);
}

// Closes the panels without recolouring the buttons. Flags are cleared only for a back press,
// since Toggle still needs them.
void UINewButtons::BTNResetTopBarSameColor(bool pressingBackBTN) {
    HidePanels();
    if (pressingBackBTN) FalseAllButtons();
}

void UINewButtons::FalseAllButtons() {
    _garageButtonPressed = false;
    _DriversButtonPressed = false;
    _mapButtonPressed = false;
    _companyEditPressed = false;
}

void UINewButtons::ResetColor(eng::Image* image) {
    if (image) image->color = {1, 1, 1, 1};
}

// Returns true if it closed something, so a caller can tell whether there was a panel to close.
// Garage and settings are left out, and flags and colours stay as they were until SyncWithPanels
// runs.
bool UINewButtons::CloseOpenPanel() {
    bool closed = false;
    for (auto b : {TopBarButtonPressed::drivers, TopBarButtonPressed::map,
                   TopBarButtonPressed::companyEdit}) {
        Slot s = SlotOf(b);
        auto* panel = s.panel->Get();
        // A panel that is switched on under an inactive parent isn't visible, so it doesn't count
        // as open.
        if (!panel || !panel->activeInHierarchy()) continue;
        panel->SetActive(false);
        closed = true;
    }
    return closed;
}

void UINewButtons::SyncWithPanels() {
    bool anyOpen = false;
    for (auto b :
         {TopBarButtonPressed::garage, TopBarButtonPressed::drivers, TopBarButtonPressed::map,
          TopBarButtonPressed::companyEdit, TopBarButtonPressed::settingsEdit}) {
        Slot s = SlotOf(b);
        const auto* panel = s.panel->Get();
        const bool open = panel && panel->activeSelf();
        if (!open && *s.pressed) {
            *s.pressed = false;
            Tint(*s.image, _unPressedColor);
        }
        // The company flag is already cleared while its panel is open, so the check above would
        // miss it and the button would keep its pressed colour.
        if (!open && b == TopBarButtonPressed::companyEdit) Tint(*s.image, _unPressedColor);
        // Settings and company don't count, so the career select stays on behind them.
        if (open && b != TopBarButtonPressed::settingsEdit && b != TopBarButtonPressed::companyEdit)
            anyOpen = true;
    }
    Show(_careerSelect, !anyOpen);
    Show(_processVolume, anyOpen);
}
