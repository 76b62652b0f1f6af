/*
 * Builds the settings dialog in code and wires it to a Settings component. That component sits on
 * the panel that holds the backdrop and the dialog, so hiding the panel disables it too. Each
 * control calls a Settings method or is stored in a Settings field for it to read. At the end the
 * menu and the top bar receive the panel, which is how they open it later. The music and effects
 * sources are made as separate scene objects, outside the panel.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuUi.h"
#include "game/menu/Settings.h"
#include "game/menu/UINewButtons.h"
#include "game/platform/AdSpace.h"

using namespace menu_ui;
using eng::Vec2;
using Style = eng::Theme::TextStyle;

namespace {

// Measures `at` from the parent's top left corner to the middle of the label's left edge, so rows
// given the same x line up on the left whatever their text.
eng::Text* RowLabel(eng::Transform* parent, const std::string& name, std::string_view text,
                    Vec2 at) {
    const eng::Theme& t = eng::Theme::Get();
    eng::Text* l = t.MakeLabel(parent, name, text, Style::Heading, eng::TextAnchor::MiddleLeft);
    Centre(Rt(l), {0, 1}, at, {460, 60});
    Rt(l)->pivot = {0, 0.5f};
    l->fontSize = 36;
    return l;
}

// Uses the same anchor and pivot as RowLabel, so a label and its slider share one x.
eng::Slider* RowSlider(eng::Transform* parent, const std::string& name, Vec2 at, float value) {
    eng::Slider* s = eng::Theme::Get().MakeSlider(parent, name, {460, 64}, value);
    Centre(Rt(s), {0, 1}, at, {460, 64});
    Rt(s)->pivot = {0, 0.5f};
    return s;
}

/// A pill in one colour, sliced so any size keeps round ends (the switch art).
eng::Sprite ColouredPill(eng::Vec4 colour) {
    constexpr int kSide = 64;
    std::vector<uint8_t> px(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Distances are taken from pixel centres, hence the 0.5. The corner pixel (0, 0) is
            // 44.5 from the middle, so edge is -12.5 and alpha 0. Pixel (0, 32) is 31.504 away, so
            // edge is 0.496 and alpha 0.996, stored as 253. Alpha thus fades over about one pixel
            // at the rim.
            const float dx = x + 0.5f - kSide / 2.0f, dy = y + 0.5f - kSide / 2.0f;
            const float edge = kSide / 2.0f - std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(edge + 0.5f, 0.0f, 1.0f);
            uint8_t* o = &px[static_cast<size_t>((y * kSide + x) * 4)];
            // Channels have to lie within 0 to 1, since a float too large for a byte has no
            // defined conversion. Fractions are cut off: 0.5 becomes 127.
            o[0] = static_cast<uint8_t>(colour.x * 255);
            o[1] = static_cast<uint8_t>(colour.y * 255);
            o[2] = static_cast<uint8_t>(colour.z * 255);
            o[3] = static_cast<uint8_t>(a * 255);
        }
    eng::Sprite s = eng::Sprite::Of(eng::UiTexture::FromRGBA(kSide, kSide, px.data()));
    // Borders of 31 on each side leave 64 - 62 = 2 pixels in the middle to stretch, so the round
    // ends keep their shape.
    s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = kSide / 2 - 1;
    s.pixelsPerUnit = 1;
    return s;
}

/// An on/off pair: two pill buttons whose art the settings swap.
void Switch(eng::Transform* parent, const std::string& name, Vec2 at, Settings& settings,
            bool music, eng::Ref<eng::Image>& onImage, eng::Ref<eng::Image>& offImage) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    for (bool on : {true, false}) {
        eng::Button* b = t.MakeTextButton(parent, name + (on ? " On" : " Off"), on ? "ON" : "OFF",
                                          p.panelAlt, p.track, {200, 80});
        // The buttons are 200 wide and 220 apart, which leaves a gap of 20.
        Centre(Rt(b), {0, 1}, at + Vec2(on ? 0 : 220, 0), {200, 80});
        Rt(b)->pivot = {0, 0.5f};
        auto* face = dynamic_cast<eng::Image*>(b->targetGraphic.Get());
        (on ? onImage : offImage) = face;
        // Each button passes a fixed state instead of flipping the current one, so pressing ON
        // twice changes nothing more. Both values are captured by copy because `on` changes with
        // the loop.
        OnClick(b, &settings, [music, on](Settings& s) {
            if (music)
                s.MusicButton(on);
            else
                s.SoundButton(on);
        });
    }
}

}  // namespace

void BuildSettingsPanel(eng::Scene& scene, eng::Transform* canvas, MainMenu& menu,
                        UINewButtons& bar) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* parent = eng::CreateUiObject(scene, "Settings Parent", canvas);
    Rt(parent)->Stretch();
    eng::GameObject* panel = eng::CreateUiObject(scene, "Settings Panel", parent->transform());
    Rt(panel)->Stretch();
    t.MakeBackdrop(panel->transform(), "Settings Backdrop");
    eng::GameObject* dialog =
        t.MakePanel(panel->transform(), "Settings Dialog", {1320, 820}, p.panel, 48);
    t.MakeHeader(dialog, "SETTINGS", p.primary, 120);
    // The rectangle advert comes up in the top-left corner with the settings: the dialog starts
    // right of it, even on the narrowest (16:9) canvas.
    const float centredLeft = (1920.0f - Rt(dialog)->sizeDelta.x) / 2;
    // A 1320 wide dialog centred on 1920 starts at 300. If the advert's strip ended at 420, the
    // dialog would move right by 120; if it ended before 300, max keeps the dialog centred.
    Rt(dialog)->anchoredPosition.x = std::max(0.0f, ad_space::kRightOfRectangle - centredLeft);
    auto* settings = panel->AddComponent<Settings>();
    eng::Transform* d = dialog->transform();

    // Left column: how the bus steers on a touch screen, its tilt, and the picture.
    RowLabel(d, "Controls Label", "CONTROLS", {70, -180});
    // Object name, icon and caption. The row number is both the place in _controllerButtons and
    // the index given to SelectControlMode, so reordering rows means changing that method, and the
    // default index 2 in Settings, as well.
    const char* modes[][3] = {{"Steering Wheel Button", "radio_button_checked", "WHEEL"},
                              {"Tilt Button", "screen_rotation", "TILT"},
                              {"Buttons Button", "gamepad", "BUTTONS"}};
    for (int i = 0; i < 3; ++i) {
        // White faces with dark icons; the chosen mode's face turns cyan.
        eng::Button* b = t.MakeIconButton(d, modes[i][0], modes[i][1], p.panel, p.track, 110);
        // Centres fall at 125, 295 and 465. The first button's left edge is 125 - 55 = 70, in line
        // with the labels, and the 170 step equals the caption width, so captions don't overlap.
        Centre(Rt(b), {0, 1}, {125.0f + 170.0f * i, -280}, {110, 110});
        // Relies on MakeIconButton naming its child "Icon" and putting the Text on it.
        b->transform()->Find("Icon")->gameObject()->GetComponent<eng::Text>()->color = p.textDark;
        eng::Text* caption = t.MakeLabel(b->transform(), std::string(modes[i][0]) + " Caption",
                                         modes[i][2], Style::Caption);
        Centre(Rt(caption), {0.5f, 0}, {0, -26}, {170, 36});
        settings->_controllerButtons.push_back(dynamic_cast<eng::Image*>(b->targetGraphic.Get()));
        OnClick(b, settings, [i](Settings& s) { s.SelectControlMode(i); });
    }
    RowLabel(d, "Tilt Label", "TILT SENSITIVITY", {70, -420});
    eng::Slider* tilt = RowSlider(d, "Tilt Slider", {70, -480}, 0);
    // The range is set before the listener is added, so changing it can't trigger
    // ChangeTilTSensitivity, whose first call is meant to load the stored value. The maximum also
    // serves as the default when nothing is stored.
    tilt->minValue = 0.5f;
    tilt->maxValue = 4;
    settings->gyroSensitivity = tilt;
    // The listener holds a Ref and checks it on each call, so it does nothing once the Settings
    // component is gone.
    tilt->onValueChanged.AddPersistentListener([ref = eng::Ref<Settings>(settings)](float) {
        if (auto* s = ref.Get()) s->ChangeTilTSensitivity();
    });
    RowLabel(d, "Quality Label", "GRAPHICS QUALITY", {70, -575});
    // Starts at 1, full scale. ScaleForQuality raises values that are too low for the screen.
    eng::Slider* quality = RowSlider(d, "Quality Slider", {70, -630}, 1);
    settings->resolutionSlider = quality;
    quality->onValueChanged.AddPersistentListener([ref = eng::Ref<Settings>(settings)](float) {
        if (auto* s = ref.Get()) s->ChangingGraphicsQuality();
    });

    // Right column: sound.
    RowLabel(d, "Sound Label", "SOUND", {720, -170});
    Switch(d, "Sound", {720, -235}, *settings, false, settings->_buttonToggleSystem.SoundOnImage,
           settings->_buttonToggleSystem.SoundOFFImage);
    RowLabel(d, "Music Label", "MUSIC", {720, -305});
    Switch(d, "Music", {720, -370}, *settings, true, settings->_buttonToggleSystem.MusicOnImage,
           settings->_buttonToggleSystem.MusicOFFImage);
    RowLabel(d, "Effects Label", "EFFECTS VOLUME", {720, -450});
    settings->_soundFXSlider = RowSlider(d, "Effects Slider", {720, -505}, 1);
    RowLabel(d, "Volume Label", "MASTER VOLUME", {720, -575});
    settings->_volumeFXSlider = RowSlider(d, "Volume Slider", {720, -630}, 1);
    // The switch art: lit green when chosen, grey otherwise.
    auto& art = settings->_buttonToggleSystem;
    art.ONGreenSprite = ColouredPill(p.success);
    art.OFFGreenSprite = ColouredPill(p.danger);
    art.ONGreySprite = art.OFFGreySprite = ColouredPill(eng::UiColor(0xB8C2D3));
    // These refs are filled by the two Switch calls, so the loop has to follow them. White leaves
    // the sprites' own colours untinted.
    for (auto* img : {art.SoundOnImage.Get(), art.MusicOnImage.Get(), art.SoundOFFImage.Get(),
                      art.MusicOFFImage.Get()})
        img->color = {1, 1, 1, 1};
    // Sound and music start on.
    art.Show(art.SoundOnImage, art.SoundOFFImage, true);
    art.Show(art.MusicOnImage, art.MusicOFFImage, true);

    eng::Button* save =
        t.MakeTextButton(d, "Save Settings Button", "SAVE", p.success, p.successDark, {300, 100});
    Centre(Rt(save), {0.5f, 0}, {0, 75}, {300, 100});
    // Saving leaves the dialog open; the mark it sets is acted on when the dialog closes.
    OnClick(save, settings, [](Settings& s) { s.BTNSaveChanges(); });
    eng::Button* close =
        t.MakeIconButton(d, "Settings Close Button", "close", p.danger, p.dangerDark, 96);
    Centre(Rt(close), {1, 1}, {-12, -12}, {96, 96});
    Rt(close)->pivot = {1, 1};
    eng::Ref<UINewButtons> barRef(&bar);
    // CloseSettings runs while the panel is still active, and hiding it then leads to
    // Settings::OnDisable. The top bar is reset through its own Ref, so that happens even if the
    // settings are gone.
    close->onClick.AddPersistentListener([ref = eng::Ref<Settings>(settings), barRef] {
        if (auto* s = ref.Get()) {
            s->CloseSettings();
            s->gameObject()->SetActive(false);
        }
        if (auto* b = barRef.Get()) b->BTNSettingsFalse();
    });
    // The menu's own music, and the source its effects play from, are what the switches govern.
    eng::GameObject* music = scene.CreateObject("Menu Music");
    auto* tune = music->AddComponent<eng::AudioSource>();
    tune->clip = eng::AudioClip::Load(eng::AssetPath("audio/music_loop.ogg"));
    tune->loop = true;
    // The effects slider writes to _vfxSources only, so the music keeps this volume and just the
    // master slider makes it quieter.
    tune->volume = 0.35f;
    tune->playOnAwake = true;
    settings->_musicSources.push_back(tune);
    eng::GameObject* effects = scene.CreateObject("Menu Effects");
    auto* fx = effects->AddComponent<eng::AudioSource>();
    fx->playOnAwake = false;
    settings->_vfxSources.push_back(fx);
    menu.settingsPanel = panel;
    menu.settingsPanelParent = parent;
    // UINewButtons::BTNSettingsTOP shows the panel through this ref; left empty, the button would
    // open nothing.
    bar._settingsEditPanel = panel;
}
