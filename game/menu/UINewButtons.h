#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

enum class TopBarButtonPressed {
    garage = 0,
    drivers = 1,
    map = 2,
    companyEdit = 3,
    settingsEdit = 4
};

/// The home screen's top bar: drivers, garage and map toggle their panel over the career area;
/// company edit and settings open a half panel that closes through its own controls. A button's
/// image is tinted while its panel is open.
class UINewButtons : public eng::Behaviour {
public:
    TopBarButtonPressed _topBarButtonPressed = TopBarButtonPressed::garage;
    eng::Ref<eng::GameObject> _careerSelect, _processVolume;
    eng::Vec4 _pressedColor{1, 0.85f, 0.35f, 1}, _unPressedColor{1, 1, 1, 1};
    eng::Ref<eng::GameObject> _driversPanel, _garagePanel, _mapPanel, _companyEditPanel,
        _settingsEditPanel;
    eng::Ref<eng::Image> _driversButtonImage, _garageButtonImage, _mapButtonImage,
        _companyEditButtonImage, _settingsEditButtonImage;
    bool _DriversButtonPressed = false, _garageButtonPressed = false, _mapButtonPressed = false,
         _companyEditPressed = false, _settingsEditPressed = false;

    void BTNDriversTop();
    void BTNGarageTop();
    void BTNMapTop();
    void BTNCompanyEditTOP();
    void BTNSettingsTOP();
    void BTNSettingsFalse();
    void BTNResetTopBar(bool pressingBackBTN);
    void BTNResetTopBarSameColor(bool pressingBackBTN);
    void FalseAllButtons();
    void ResetColor(eng::Image* image);

    /// Closes an open drivers, map or company panel (the back key's turn before the exit question);
    /// false when neither is open.
    bool CloseOpenPanel();
    /// After something else (the back key) hid a panel: its flag, tint and the career area follow.
    void SyncWithPanels();

    void Start() override;

private:
    struct Slot {
        eng::Ref<eng::GameObject>* panel;
        eng::Ref<eng::Image>* image;
        bool* pressed;
    };
    Slot SlotOf(TopBarButtonPressed b);
    void Toggle(TopBarButtonPressed b, const char* event);
    void HidePanels();
    void Tint(eng::Ref<eng::Image>& image, eng::Vec4 colour);
};
