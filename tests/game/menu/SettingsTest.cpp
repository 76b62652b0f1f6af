// Settings: how the bus steers, the saved tilt sensitivity, the render scale and the switches.
#include <cmath>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Screen.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/PrefKeys.h"
#include "game/menu/Settings.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using pkg::vehicle::TouchInputMode;
using pkg::vehicle::VehicleSettings;
using test::MenuGame;

// The lowest scale is 480 divided by the height, kept between 0.25 and 1, and the slider is held
// between that and 1. At 1920x1080 the floor is 0.444, so 0.75 passes unchanged and gives
// 1440x810; at 4000x4000 the division gives 0.12, so 0.25 applies and the picture is 1000x1000. A
// screen 360 pixels high gets a floor of 1 and is not reduced. NaN and minus infinity give full
// scale, not the floor.
TEST(GraphicsQuality, TheScaleKeepsThePictureAtLeast480PixelsHighAndNeverAbove1) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float slider;
        int w, h;
        float lowest, scale;
        int outW, outH;
    } cases[] = {
        {0.2f, 1920, 960, 0.5f, 0.5f, 960, 480},
        {0.5f, 1920, 960, 0.5f, 0.5f, 960, 480},
        {1.0f, 1920, 960, 0.5f, 1.0f, 1920, 960},
        {0.75f, 1920, 1080, 480.f / 1080, 0.75f, 1440, 810},
        {2.0f, 1920, 960, 0.5f, 1.0f, 1920, 960},
        {0.1f, 1280, 360, 1.0f, 1.0f, 1280, 360},
        {0.5f, 0, 0, 1.0f, 1.0f, 0, 0},
        {nan, 1920, 960, 0.5f, 1.0f, 1920, 960},
        {-inf, 1920, 960, 0.5f, 1.0f, 1920, 960},
        {0.1f, 4000, 4000, 0.25f, 0.25f, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slider << " on " << c.w << "x" << c.h);
        const GraphicsScale g = ScaleForQuality(c.slider, c.w, c.h);
        EXPECT_FLOAT_EQ(g.lowest, c.lowest);
        EXPECT_FLOAT_EQ(g.scale, c.scale);
        EXPECT_LE(g.lowest, g.scale);
        EXPECT_EQ(g.width, c.outW);
        EXPECT_EQ(g.height, c.outH);
    }
}

/// The menu with its settings panel open.
void OpenSettings(MenuGame& g) {
    // The ASSERT macros return from the function they stand in, so this helper has to return void,
    // and a failed check here does not itself end the calling test.
    ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
    ASSERT_TRUE(g.ui.Tap("Settings Button"));
    ASSERT_TRUE(g.Shown("Settings Panel"));
}

// The panel belongs to the scene, so a reference taken before a scene load must not be used after
// it; call this again instead.
Settings& Panel(MenuGame& g) {
    return *g.h.scene().Find("Settings Panel", true)->GetComponent<Settings>();
}

TEST(Settings, AFirstLaunchStartsOnButtonsWithTheTiltAtItsMaximumAndSavesOnlyTheTilt) {
    test::TempDir dir;
    MenuGame g;
    OpenSettings(g);
    Settings& s = Panel(g);
    EXPECT_EQ(VehicleSettings::Get().touchInputMode, TouchInputMode::Buttons);
    EXPECT_FLOAT_EQ(s.gyroSensitivity->value(), s.gyroSensitivity->maxValue);
    EXPECT_FLOAT_EQ(VehicleSettings::Get().tiltSensitivity, s.gyroSensitivity->maxValue);
    // Zero is the slider's low end, so its value, the saved preference and the live setting must
    // all drop from the maximum to the minimum.
    ASSERT_TRUE(g.ui.DragSlider("Tilt Slider", 0));
    EXPECT_FLOAT_EQ(g.h.prefs().GetFloat(keys::gyroSensi, -1), s.gyroSensitivity->minValue);
    EXPECT_FLOAT_EQ(VehicleSettings::Get().tiltSensitivity, s.gyroSensitivity->minValue);
    // The next visit of the menu reads the saved value back.
    ASSERT_TRUE(g.h.engine().scenes().LoadSceneNow("MainMenu"));
    g.h.Step(3);
    ASSERT_TRUE(g.ui.Tap("Settings Button"));
    EXPECT_FLOAT_EQ(Panel(g).gyroSensitivity->value(), Panel(g).gyroSensitivity->minValue);
}

// The mode lives in VehicleSettings, outside the scene, while the highlight belongs to the panel.
// After tapping Tilt and loading the menu again, the mode is therefore still Tilt although the new
// panel colours the Buttons face as selected.
TEST(Settings, TheChosenModeLastsTheProcessWhileANewPanelHighlightsButtons) {
    struct Case {
        const char* button;
        TouchInputMode mode;
    } cases[] = {{"Steering Wheel Button", TouchInputMode::SteeringWheel},
                 {"Tilt Button", TouchInputMode::Tilt},
                 {"Buttons Button", TouchInputMode::Buttons}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenuGame g;
        // A static outlives each game in the process, so it is set here before the panel opens
        // instead of keeping what an earlier case left.
        Settings::_firstTimeSavingRes = false;
        OpenSettings(g);
        ASSERT_TRUE(g.ui.Tap(c.button));
        EXPECT_EQ(VehicleSettings::Get().touchInputMode, c.mode);
        for (const char* other : {"Steering Wheel Button", "Tilt Button", "Buttons Button"}) {
            const auto* face =
                dynamic_cast<eng::Image*>(g.Get<eng::Button>(other)->targetGraphic.Get());
            EXPECT_EQ(face->color,
                      std::string(other) == c.button ? Settings::kSelected : Settings::kUnselected)
                << other;
        }
        ASSERT_TRUE(g.h.engine().scenes().LoadSceneNow("MainMenu"));
        g.h.Step(3);
        EXPECT_EQ(VehicleSettings::Get().touchInputMode, c.mode) << "kept over a scene load";
        const auto* buttons =
            dynamic_cast<eng::Image*>(g.Get<eng::Button>("Buttons Button")->targetGraphic.Get());
        EXPECT_EQ(buttons->color, Settings::kSelected) << "the new panel highlights buttons";
    }
}

TEST(Settings, TheQualitySliderScalesThePictureAndNeverTouchesTheWindow) {
    MenuGame g;
    Settings::_firstTimeSavingRes = false;
    // The screen's state is static, so a known windowed size and full scale are set before the
    // panel opens. At 960 pixels high the floor is 480 / 960 = 0.5, so the drag to 0.2 stops at
    // 0.5 and the one to 0.8 goes through.
    eng::Screen::SetResolution(1920, 960, false);
    eng::Screen::SetRenderScale(1);
    OpenSettings(g);
    ASSERT_TRUE(g.ui.DragSlider("Quality Slider", 0.2f));
    EXPECT_FLOAT_EQ(eng::Screen::renderScale(), 0.5f) << "never below 480 of 960 pixels";
    EXPECT_FALSE(eng::Screen::fullScreen());
    EXPECT_EQ(eng::Screen::width(), 1920);
    ASSERT_TRUE(g.ui.DragSlider("Quality Slider", 0.8f));
    EXPECT_NEAR(eng::Screen::renderScale(), 0.8f, 0.02f);
    ASSERT_TRUE(g.h.engine().scenes().LoadSceneNow("MainMenu"));
    g.h.Step(2);
    EXPECT_FLOAT_EQ(eng::Screen::renderScale(), 1) << "the scale lasts until the next scene";
    EXPECT_FALSE(eng::Screen::fullScreen());
}

TEST(Settings, TheSwitchesTurnTheMenuMusicAndEffectsOffAndOn) {
    MenuGame g;
    OpenSettings(g);
    Settings& s = Panel(g);
    // With one source in each list, index 0 stands for the whole group in the checks below.
    ASSERT_EQ(s._musicSources.size(), 1u);
    ASSERT_EQ(s._vfxSources.size(), 1u);
    eng::AudioSource* music = s._musicSources[0].Get();
    eng::AudioSource* effects = s._vfxSources[0].Get();
    EXPECT_TRUE(music->enabled());
    ASSERT_TRUE(g.ui.Tap("Music Off"));
    EXPECT_FALSE(music->enabled());
    EXPECT_TRUE(effects->enabled()) << "music only";
    ASSERT_TRUE(g.ui.Tap("Sound Off"));
    EXPECT_FALSE(effects->enabled());
    ASSERT_TRUE(g.ui.Tap("Music On"));
    EXPECT_TRUE(music->enabled());
    EXPECT_FALSE(effects->enabled());
    // The effects slider levels the effects once the panel closes.
    ASSERT_TRUE(g.ui.DragSlider("Effects Slider", 0.5f));
    ASSERT_TRUE(g.ui.Tap("Settings Close Button"));
    // The effects source is still switched off at this point, so its volume is set separately from
    // its enabled state.
    EXPECT_NEAR(effects->volume, 0.5f, 0.02f);
}

TEST(Settings, SwitchingSoundOffWithNoSourcesStillSwapsTheArt) {
    MenuGame g;
    OpenSettings(g);
    Settings& s = Panel(g);
    auto& art = s._buttonToggleSystem;
    // With both lists empty the switches have nothing to turn off, which leaves the picture swap
    // as the result to look for; it must not depend on looping over sources.
    s._vfxSources.clear();
    s._musicSources.clear();
    ASSERT_TRUE(g.ui.Tap("Sound Off"));
    EXPECT_EQ(art.SoundOnImage->sprite.texture, art.ONGreySprite.texture);
    EXPECT_EQ(art.SoundOFFImage->sprite.texture, art.OFFGreenSprite.texture);
    ASSERT_TRUE(g.ui.Tap("Music Off"));
    EXPECT_EQ(art.MusicOnImage->sprite.texture, art.ONGreySprite.texture);
    ASSERT_TRUE(g.ui.Tap("Sound On"));
    EXPECT_EQ(art.SoundOnImage->sprite.texture, art.ONGreenSprite.texture);
    EXPECT_EQ(art.SoundOFFImage->sprite.texture, art.OFFGreySprite.texture);
}

TEST(Settings, ClosingAppliesTheVolumesInTheMenuAndTheCloseButtonClosesOnlyTheSettings) {
    MenuGame g;
    OpenSettings(g);
    ASSERT_TRUE(g.ui.DragSlider("Volume Slider", 0.25f));
    // Cleared after opening, so hiding the banner has to come from the close button.
    g.adverts.calls.clear();
    ASSERT_TRUE(g.ui.Tap("Settings Close Button"));
    EXPECT_FALSE(g.Shown("Settings Panel"));
    EXPECT_TRUE(g.Shown("Career Screen"));
    EXPECT_NEAR(eng::AudioListener::volume, 0.25f, 0.02f);
    EXPECT_TRUE(g.adverts.Asked("hide rectangle"));
}

}  // namespace
