/*
 * Turns the settings controls into engine state: touch steering mode, tilt sensitivity, render
 * scale, and sound switches and volumes. Awake records the screen size once per run; Start loads
 * the stored tilt value and then hides the panel. Steering, tilt, quality and the on/off switches
 * act as soon as they change, while the volume sliders reach the audio sources and the listener in
 * ApplyVolumeToSources, when the panel is disabled in the first scene.
 */
#include "game/menu/Settings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/PrefKeys.h"
#include "game/level/TicketScreen.h"
#include "game/platform/Adverts.h"
#include "packages/vehicle/VehicleSettings.h"

int Settings::originalResX = 0;
int Settings::originalResY = 0;
// True once the first Awake has recorded the size, whatever the name suggests. Being static, it
// outlives the panel and its scene.
bool Settings::_firstTimeSavingRes = false;

namespace {
// The picture never gets lower than this many pixels, however far the slider goes down.
constexpr float kLowestHeight = 480;
// The renderer's own floor for its scale.
constexpr float kLowestRenderScale = 0.25f;
}  // namespace

GraphicsScale ScaleForQuality(float sliderValue, int screenWidth, int screenHeight) {
    GraphicsScale g;
    // An unknown (or zero) height gives no room to scale down; a small screen none either.
    g.lowest =
        screenHeight > 0 ? std::min(1.0f, kLowestHeight / static_cast<float>(screenHeight)) : 1.0f;
    // Matters above 1920 pixels: at 2160 the line above gives 480 / 2160 = 0.22, which is raised
    // to 0.25. At 1080 it gives 0.44, so a slider at 0.5 passes unchanged and turns 1920x1080 into
    // 960x540.
    g.lowest = std::max(g.lowest, kLowestRenderScale);
    // A NaN would pass through clamp, and converting it to int is undefined, so a non-finite value
    // counts as full scale.
    const float v = std::isfinite(sliderValue) ? sliderValue : 1.0f;
    g.scale = std::clamp(v, g.lowest, 1.0f);
    g.width = static_cast<int>(std::floor(g.scale * static_cast<float>(screenWidth)));
    g.height = static_cast<int>(std::floor(g.scale * static_cast<float>(screenHeight)));
    return g;
}

void Settings::Awake() {
    if (_firstTimeSavingRes) {
        // The scale lasts until the next scene; the window keeps its own size and mode.
        eng::Screen::SetRenderScale(1);
        return;
    }
    // Reached once per run, so a later panel does not put the steering mode back to buttons.
    ChangeImageColor(2);
    pkg::vehicle::VehicleSettings::Get().touchInputMode = pkg::vehicle::TouchInputMode::Buttons;
    originalResX = eng::Screen::width();
    originalResY = eng::Screen::height();
    _firstTimeSavingRes = true;
}

void Settings::Start() {
    if (!_controllerButtons.empty())
        if (auto* b = _controllerButtons.size() > 2 ? _controllerButtons[2].Get() : nullptr)
            b->color = kSelected;
    // The first call loads the preference and later ones store the slider's value, so it has to
    // come before the player can move the slider.
    ChangeTilTSensitivity();
    gameObject()->SetActive(false);
}

// An index outside the list leaves all the buttons unselected.
void Settings::ChangeImageColor(int index) {
    for (size_t i = 0; i < _controllerButtons.size(); ++i)
        if (auto* b = _controllerButtons[i].Get())
            b->color = static_cast<int>(i) == index ? kSelected : kUnselected;
}

void Settings::SelectControlMode(int index) {
    ChangeImageColor(index);
    using pkg::vehicle::TouchInputMode;
    auto& mode = pkg::vehicle::VehicleSettings::Get().touchInputMode;
    if (index == 0) mode = TouchInputMode::SteeringWheel;
    if (index == 1) mode = TouchInputMode::Tilt;
    if (index == 2) mode = TouchInputMode::Buttons;
}

void Settings::ChangeTilTSensitivity() {
    eng::Slider* s = gyroSensitivity.Get();
    if (!s) return;
    if (_firstTimeGyroFunc) {
        // Set without notifying, because the slider's listener calls this same method and the flag
        // is still true here. With nothing stored, the slider goes to its maximum.
        s->SetValueWithoutNotify(eng::PlayerPrefs::GetFloat(keys::gyroSensi, s->maxValue));
        _firstTimeGyroFunc = false;
    } else {
        eng::PlayerPrefs::SetFloat(keys::gyroSensi, s->value());
    }
    pkg::vehicle::VehicleSettings::Get().tiltSensitivity = s->value();
}

void Settings::ChangingGraphicsQuality() {
    const float v = resolutionSlider ? resolutionSlider->value() : 1;
    // Before the first Awake the height is 0, which makes the lowest scale 1 and so overrides the
    // slider.
    const GraphicsScale g = ScaleForQuality(v, originalResX, originalResY);
    // On a desktop the slider scales the 3D picture only: the window stays as the player set it.
    eng::Screen::SetRenderScale(g.scale);
    eng::log::Info("render scale {:.2f} ({}x{}), lowest {:.2f}", g.scale, g.width, g.height,
                   g.lowest);
}

void Settings::SoundButton(bool on) {
    AddPlayerSourcesInList();
    if (_vfxSources.empty()) {
        eng::log::Info("settings: no sound-effect sources to switch");
    } else {
        for (auto& s : _vfxSources)
            if (auto* src = s.Get()) src->SetEnabled(on);
    }
    _buttonToggleSystem.Show(_buttonToggleSystem.SoundOnImage, _buttonToggleSystem.SoundOFFImage,
                             on);
}

void Settings::MusicButton(bool on) {
    // Swapped ahead of the early return, so the switch responds even with no music sources.
    _buttonToggleSystem.Show(_buttonToggleSystem.MusicOnImage, _buttonToggleSystem.MusicOFFImage,
                             on);
    eng::log::Info("{}", on ? "music on" : "music of");
    if (_musicSources.empty()) {
        eng::log::Info("settings: no music sources to switch");
        return;
    }
    for (auto& s : _musicSources)
        if (auto* src = s.Get()) src->SetEnabled(on);
}

void Settings::BTNSaveChanges() {
    // Only a mark: CloseSettings checks it, runs SaveChanges and clears it.
    _settingsSaved = true;
}

void Settings::CloseSettings() {
    if (_settingsSaved) SaveChanges();
    _settingsSaved = false;
}

void Settings::SaveChanges() {
    AddPlayerSourcesInList();
    eng::log::Info("Saving Values changes");
}

void Settings::AddPlayerSourcesInList() {
    // Goes on only in a scene with an object tagged Player, where the ticket screen gets the
    // effects volume, or 1 without a slider.
    if (areVfxSourcesAdded || !eng::FindWithTag("Player")) return;
    auto* ticket = eng::FindObjectOfType<TicketScreen>(true);
    if (ticket) ticket->SetVolumeByPercentAge(_soundFXSlider ? _soundFXSlider->value() : 1);
}

void Settings::ApplyVolumeToSources() {
    if (auto* ads = Adverts::Current()) ads->HideRecBanner();
    const float fx = _soundFXSlider ? _soundFXSlider->value() : 1;
    for (auto& s : _vfxSources)
        if (auto* src = s.Get()) src->volume = fx;
    if (_volumeFXSlider) eng::AudioListener::volume = _volumeFXSlider->value();
}

void Settings::OnDisable() {
    // The panel's own scene: while scenes switch there may be no active one.
    const eng::Scene* own = gameObject()->scene();
    // Elsewhere than in the scene with build index 0, disabling the panel leaves the advert and
    // the volumes as they are.
    if (own && eng::Engine::Current().scenes().BuildIndexOf(own->name()) == 0)
        ApplyVolumeToSources();
}
