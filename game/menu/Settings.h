#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/menu/SettingsButtonsImages.h"

namespace eng {
class AudioSource;
class Button;
class Image;
class Slider;
}  // namespace eng

/// The quality slider's answer for a screen `height` pixels high: the lowest scale that keeps
/// the picture at least 480 pixels high (never above 1; 1 when the height is unknown), the
/// slider value clamped to it, and the size the scene renders at.
struct GraphicsScale {
    float lowest = 1;
    float scale = 1;
    int width = 0, height = 0;
};
GraphicsScale ScaleForQuality(float sliderValue, int screenWidth, int screenHeight);

/// The settings panel: how a touch screen steers (wheel, tilt or buttons), tilt sensitivity
/// (the only saved value), the render scale, and sound and music switches with their volumes.
class Settings : public eng::Behaviour {
public:
    bool _settingsSaved = false;
    /// Index 0 steering wheel, 1 tilt, 2 on-screen buttons.
    std::vector<eng::Ref<eng::Image>> _controllerButtons;
    eng::Ref<eng::Slider> resolutionSlider;
    static int originalResX, originalResY;
    static bool _firstTimeSavingRes;
    eng::Ref<eng::Slider> gyroSensitivity;
    bool _firstTimeGyroFunc = true;
    std::vector<eng::Ref<eng::AudioSource>> _vfxSources;
    std::vector<eng::Ref<eng::AudioSource>> _musicSources;
    eng::Ref<eng::Slider> _soundFXSlider;
    eng::Ref<eng::Slider> _volumeFXSlider;
    bool areVfxSourcesAdded = false;
    SettingsButtonsImages _buttonToggleSystem;
    eng::Ref<eng::Button> settingsTopPanelButton;

    static inline const eng::Vec4 kSelected{0, 1, 1, 1}, kUnselected{1, 1, 1, 1};

    void SelectControlMode(int index);
    void ChangeTilTSensitivity();
    void ChangingGraphicsQuality();
    void SoundButton(bool on);
    void MusicButton(bool on);
    void BTNSaveChanges();
    void CloseSettings();
    void SaveChanges();
    void AddPlayerSourcesInList();
    void ApplyVolumeToSources();
    void ChangeImageColor(int index);

    void Awake() override;
    void Start() override;
    void OnDisable() override;
};
