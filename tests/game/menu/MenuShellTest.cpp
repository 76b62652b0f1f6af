// The main menu's shell: the back key's order, the top bar, the loading bar in front of a level
// and the level each way of starting loads.
#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "game/core/LevelChoice.h"
#include "game/core/PrefKeys.h"
#include "game/level/GameManager.h"
#include "game/menu/MainMenu.h"
#include "game/menu/UINewButtons.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using test::MenuGame;

// Dereferences without a null check, so call it only while the menu scene is loaded; the reference
// must not be used after that scene is left.
MainMenu& Menu(MenuGame& g) {
    return *g.h.scene().FindObjectOfType<MainMenu>();
}

// Each row boots its own game, walks from the home screen through its taps and presses Escape
// once. Every row but the first also demands that the exit panel stays hidden, because one press
// may close one screen but must not fall through to the exit question.
TEST(MenuBackKey, EachPressUndoesTheLastStepInOrder) {
    struct Case {
        const char* name;
        std::vector<const char*> taps;  // from the home screen
        std::vector<const char*> shownAfter, hiddenAfter;
    };
    // The garage row expects mode selection afterwards, although the garage was opened straight
    // from the home screen; the level selection row steps back one screen, not two.
    const Case cases[] = {
        {"clean home", {}, {"Exit Panel", "Career Screen"}, {}},
        {"garage", {"Garage Button"}, {"Mode Selection"}, {"Garage", "Exit Panel"}},
        {"mode selection", {"Play Button"}, {"Career Screen"}, {"Mode Selection", "Exit Panel"}},
        {"level selection",
         {"Play Button", "Career Button"},
         {"Mode Selection"},
         {"Level Selection", "Exit Panel"}},
        {"settings", {"Settings Button"}, {"Career Screen"}, {"Settings Panel", "Exit Panel"}},
        {"drivers", {"Drivers Button"}, {"Career Select"}, {"Drivers Panel", "Exit Panel"}},
        {"map", {"Map Button"}, {"Career Select"}, {"Map Panel", "Exit Panel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuGame g;
        ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
        for (const char* tap : c.taps) ASSERT_TRUE(g.ui.Tap(tap)) << tap;
        // Drops what the taps themselves asked for, so the banner check below sees the back key
        // alone.
        g.adverts.calls.clear();
        g.Press(eng::KeyCode::Escape);
        for (const char* name : c.shownAfter) EXPECT_TRUE(g.Shown(name)) << name;
        for (const char* name : c.hiddenAfter) EXPECT_FALSE(g.Shown(name)) << name;
        EXPECT_EQ(g.adverts.Asked("show rectangle"), std::string(c.name) == "clean home")
            << "the exit question brings the rectangle banner";
    }
}

TEST(MenuBackKey, TheSecondPressClosesTheExitQuestionAndYesQuits) {
    MenuGame g;
    ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
    g.Press(eng::KeyCode::Escape);
    ASSERT_TRUE(g.Shown("Exit Panel"));
    g.Press(eng::KeyCode::Escape);
    EXPECT_FALSE(g.Shown("Exit Panel"));
    EXPECT_FALSE(g.h.engine().application().quitRequested());
    // The question was closed by the second press, so this third one has to open it again before
    // Yes can be tapped.
    g.Press(eng::KeyCode::Escape);
    ASSERT_TRUE(g.ui.Tap("Exit Yes Button"));
    EXPECT_TRUE(g.h.engine().application().quitRequested());
}

TEST(MenuKeys, EnterPressesTheShownScreensMainButtonAllTheWayIntoALevel) {
    MenuGame g;
    // Saved before the menu loads, because the last check expects Enter to start level 3, the
    // value stored here.
    g.h.prefs().SetInt(keys::currentUnlockedLevel, 3);
    ASSERT_TRUE(g.h.engine().scenes().LoadSceneNow("MainMenu"));
    ASSERT_TRUE(g.h.StepUntil([&] { return g.Shown("Privacy Policy"); }, 5));
    g.Press(eng::KeyCode::Return);
    EXPECT_FALSE(g.Shown("Privacy Policy"));
    EXPECT_EQ(g.h.prefs().GetInt(keys::PrivacyPolicyStatus), 1);
    EXPECT_TRUE(g.Shown("Career Screen")) << "one press, one step";
    ASSERT_TRUE(g.ui.Tap("Settings Button"));
    g.Press(eng::KeyCode::Return);
    EXPECT_FALSE(g.Shown("Mode Selection")) << "nothing under the settings is pressed";
    g.Press(eng::KeyCode::Escape);
    g.Press(eng::KeyCode::Return);
    EXPECT_TRUE(g.Shown("Mode Selection"));
    g.Press(eng::KeyCode::Return);
    EXPECT_TRUE(g.Shown("Level Selection"));
    g.Press(eng::KeyCode::Return);
    ASSERT_TRUE(g.h.StepUntil([&] { return g.h.scene().name() != "MainMenu"; }, 5));
    g.h.Step(2);
    EXPECT_EQ(GameManager::ins ? GameManager::ins->currentLevel : -1, 3) << "the newest level";
}

TEST(TopBar, DriversTogglesItsPanelAndCompanyOpensOnEveryPress) {
    MenuGame g;
    ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
    auto& bar = *g.h.scene().FindObjectOfType<UINewButtons>();
    ASSERT_TRUE(g.ui.Tap("Drivers Button"));
    EXPECT_TRUE(g.Shown("Drivers Panel"));
    EXPECT_TRUE(g.Shown("Process Volume"));
    EXPECT_FALSE(g.Shown("Career Select"));
    EXPECT_EQ(bar._driversButtonImage->color, bar._pressedColor);
    ASSERT_TRUE(g.ui.Tap("Drivers Button"));
    EXPECT_FALSE(g.Shown("Drivers Panel"));
    EXPECT_FALSE(g.Shown("Process Volume"));
    EXPECT_TRUE(g.Shown("Career Select"));
    EXPECT_EQ(bar._driversButtonImage->color, bar._unPressedColor);
    EXPECT_TRUE(g.events.Saw("Main_Menu_Top_Bar_Drivers_Button_Pressed"));

    ASSERT_TRUE(g.ui.Tap("Company Button"));
    ASSERT_TRUE(g.Shown("Company Panel"));
    // The tap's result is ignored: the panel must be open afterwards whether or not the button
    // took the press.
    g.ui.Tap("Company Button");
    EXPECT_TRUE(g.Shown("Company Panel")) << "a second press leaves it open";
    ASSERT_TRUE(g.ui.Tap("Company Panel Close Button"));
    EXPECT_FALSE(g.Shown("Company Panel"));
    EXPECT_TRUE(g.events.Saw("Main_Menu_Top_Bar_Company_Edit_Button_Pressed"));

    g.adverts.calls.clear();
    ASSERT_TRUE(g.ui.Tap("Garage Button"));
    EXPECT_TRUE(g.Shown("Garage Panel")) << "the garage's titled panel until the garage moves in";
    EXPECT_TRUE(g.adverts.Asked("interstitial"));
    ASSERT_TRUE(g.ui.Tap("Garage Panel Close Button"));
    EXPECT_FALSE(g.Shown("Garage"));
    EXPECT_TRUE(g.adverts.Asked("hide rectangle")) << "closing the garage hides the banner";
}

// SetRewardedAdType is not written to the calls list, so the type is checked through reward, which
// starts on FuelStation and therefore cannot match unless the button sets it.
TEST(MenuButtons, RateUsLogsAndTenTimesCoinsAsksForItsRewardedAdvert) {
    MenuGame g;
    ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
    ASSERT_TRUE(g.ui.Tap("Rate Us Button"));
    EXPECT_TRUE(g.events.Saw("Rate_Us_Pressed"));
    ASSERT_TRUE(g.ui.Tap("10x Coins Button"));
    EXPECT_TRUE(g.adverts.Asked("rewarded"));
    EXPECT_EQ(g.adverts.reward, RewardAdType::MultiplyCoins);
}

/// Plays from the grid and follows the loading bar frame by frame until the scene switches.
TEST(MenuLoading, EachLevelLoadsItsOwnSceneBehindABarThatEndsFullAndADoubleTapLoadsOnce) {
    MenuGame g;
    // Levels count from 0 and 20 is already refused as unknown, so 19 unlocks whichever level the
    // search below picks.
    g.h.prefs().SetInt(keys::currentUnlockedLevel, 19);
    // A level whose scene is not level 1's, so loading level 1's scene for it would show.
    int other = -1;
    for (int i = 1; i < static_cast<int>(g.catalogue.allLevels.size()) && other < 0; ++i)
        if (g.catalogue.allLevels[i].environmentType != g.catalogue.allLevels[0].environmentType)
            other = i;
    ASSERT_GE(other, 0);
    const std::string scene(SceneNameOf(g.catalogue.allLevels[other].environmentType));
    ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
    ASSERT_TRUE(test::OpenLevels(g.h, g.ui));
    // Levels are indexed from 0 while the buttons count from 1, so index 4 is Level Button 5.
    ASSERT_TRUE(g.ui.Tap("Level Button " + std::to_string(other + 1)));
    ASSERT_TRUE(g.h.StepUntil([&] { return g.Shown("Play Level Button"); }, 10));
    ASSERT_TRUE(g.ui.Tap("Play Level Button"));
    MainMenu& menu = Menu(g);
    auto* bar = menu.fillImage.Get();
    ASSERT_NE(bar, nullptr);
    const auto load = menu._asyncOperation;
    // The second press on play (the level screen is gone; the key does the same) is ignored.
    menu.LoadMainScene();
    EXPECT_EQ(menu._asyncOperation, load);
    float last = bar->fillAmount();
    int frames = 0;
    // The scene's name is checked before the menu is read, because bar and menu go away with their
    // scene. Since the count is raised only after that check, frames ends as the number of steps
    // taken; 600 stops a load that never finishes.
    while (g.h.scene().name() == "MainMenu" && frames++ < 600) {
        // Reads the leading digits and stops at the percent sign, so 94% gives 94.
        const int shown = std::stoi(menu.loadingPercentAge->text);
        EXPECT_GE(shown, 0);
        EXPECT_LE(shown, 100);
        EXPECT_GE(bar->fillAmount(), last) << "the bar never starts again";
        last = bar->fillAmount();
        g.h.Step();
    }
    // Two per second of frame time: about half a second, whatever the load.
    EXPECT_NEAR(frames * g.h.frameDt(), 0.5, 0.1);
    EXPECT_EQ(g.h.scene().name(), scene);
    g.h.Step(2);
    ASSERT_NE(GameManager::ins, nullptr);
    EXPECT_EQ(GameManager::ins->currentLevel, other);
}

// The label cuts the fraction off, so a fill of 0.949 reads 94% and moves on by 0.01 s times the
// speed 2 to 0.969. From 0.95 the bar jumps to full. A negative fill is drawn as 0 but still grows
// from its true value, -0.3 to -0.1; a negative frame time adds nothing; and NaN counts as full,
// so it cannot hold the bar back forever.
TEST(MenuLoading, TheBarAddsItsStepBelow95PercentAndIsFullFromThere) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float fill, dt;
        const char* label;
        float shown, next;
        bool full;
    } cases[] = {
        {0, 0.1f, "0%", 0, 0.2f, false},      {0.949f, 0.01f, "94%", 0.949f, 0.969f, false},
        {0.95f, 0.01f, "100%", 1, 1, true},   {0.999f, 0.5f, "100%", 1, 1, true},
        {-0.3f, 0.1f, "0%", 0, -0.1f, false}, {0.5f, -1, "50%", 0.5f, 0.5f, false},
        {nan, 0.1f, "100%", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        const LoadingBarFrame f = LoadingBarStep(c.fill, c.dt, 2);
        EXPECT_EQ(f.label, c.label);
        EXPECT_FLOAT_EQ(f.shownFill, c.shown);
        EXPECT_FLOAT_EQ(f.nextFill, c.next);
        EXPECT_EQ(f.full, c.full);
    }
}

TEST(MenuLoading, FreeRideLoadsItsOwnScene) {
    MenuGame g;
    ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
    ASSERT_TRUE(g.ui.Tap("Play Button"));
    ASSERT_TRUE(g.ui.Tap("Free Ride Button"));
    EXPECT_TRUE(g.InScene(ChooseLevel(g.catalogue, LevelChoice::FreeRide())));
    EXPECT_EQ(g.catalogue.gameMode, GameMode::FreeRide);
}

// Choosing a level and starting it are separate steps here: BTNLevelSelect fills in loadScene, and
// BTNStartLevelLoading does nothing until that has happened.
TEST(MenuLoading, StartingAtOnceSkipsTheLoadingScreenAndStartsOnce) {
    MenuGame g;
    ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
    MainMenu& menu = Menu(g);
    menu.BTNStartLevelLoading();
    g.h.Step();
    EXPECT_EQ(g.h.scene().name(), "MainMenu") << "nothing is chosen yet";
    menu.BTNLevelSelect(2);
    EXPECT_TRUE(g.adverts.Asked("interstitial"));
    // Copied, because the menu that owns the string is gone once the level's scene is in.
    const std::string scene = menu.loadScene;
    EXPECT_EQ(scene, SceneNameOf(g.catalogue.allLevels[2].environmentType));
    g.h.Step();
    EXPECT_EQ(g.h.scene().name(), "MainMenu") << "choosing loads nothing yet";
    menu.BTNStartLevelLoading();
    menu.BTNStartLevelLoading();
    EXPECT_FALSE(g.Shown("Loading"));
    // A tenth of a second is far shorter than the bar's half second, so a start that went through
    // the loading screen would miss it.
    ASSERT_TRUE(g.InScene(scene, 0.1));
    g.h.Step(2);
    EXPECT_EQ(GameManager::ins ? GameManager::ins->currentLevel : -1, 2);
}

// Tries a level below the range, one just past it and one far beyond. A refusal shows in
// loadScene, which reads "you", and in selectedLevel, which is 0, so neither has taken the bad
// number.
TEST(MenuLoading, AnUnknownLevelIsRefusedAndLoadsNothing) {
    for (int level : {-1, 20, 1 << 30}) {
        SCOPED_TRACE(level);
        MenuGame g;
        ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
        MainMenu& menu = Menu(g);
        menu.BTNLevelSelect(level);
        EXPECT_EQ(menu.loadScene, "you");
        EXPECT_EQ(g.catalogue.selectedLevel, 0);
    }
}

}  // namespace
