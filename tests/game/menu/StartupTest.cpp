// The start-up scene: the birth-year question on the first launch, and the privacy question on
// the first menu entry of each run until it is accepted.
#include <algorithm>
#include <string>

#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "game/core/PrefKeys.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using test::MenuGame;

// Fixes the clock at noon on 1 June of the given year. Call it before the start-up scene loads, so
// the picker is built from this year; the year is captured by value because the clock is read
// after this function returns.
void SetYear(MenuGame& g, int year) {
    g.h.engine().application().SetClock([year] { return eng::DateTime{year, 6, 1, 12, 0, 0}; });
}

// A missing button counts as not interactable, which also ends the tapping loops in the picker
// test.
bool Interactable(MenuGame& g, std::string_view button) {
    auto* b = g.Get<eng::Button>(button);
    return b && b->IsInteractable();
}

// For 2026 the picker opens on 2011 between 2010 and 2012, and runs up to 2025. The second year,
// 2040, shows that the start and the upper end follow the clock while 1991 stays fixed.
TEST(AgeGate, ThePickerStartsFifteenYearsBackAndStaysWithin1991AndLastYear) {
    for (int year : {2026, 2040}) {
        SCOPED_TRACE(year);
        MenuGame g;
        SetYear(g, year);
        ASSERT_TRUE(g.h.engine().scenes().LoadSceneNow("Startup"));
        g.h.Step(2);
        ASSERT_TRUE(g.Shown("Birth Year"));
        EXPECT_EQ(g.ui.ReadText("Current Year"), std::to_string(year - 15));
        EXPECT_EQ(g.ui.ReadText("Previous Year"), std::to_string(year - 16));
        EXPECT_EQ(g.ui.ReadText("Next Year"), std::to_string(year - 14));
        // Taps until the button switches itself off, 14 times from the start to last year. The
        // limit of 100 ends the loop if that never happens; even the longest way down, from 2039
        // to 1991, takes only 48 taps.
        for (int taps = 0; Interactable(g, "Next Year Button") && taps < 100; ++taps)
            ASSERT_TRUE(g.ui.Tap("Next Year Button"));
        EXPECT_EQ(g.ui.ReadText("Current Year"), std::to_string(year - 1));
        g.ui.Tap("Next Year Button");  // refused at the top
        EXPECT_EQ(g.ui.ReadText("Current Year"), std::to_string(year - 1));
        for (int taps = 0; Interactable(g, "Previous Year Button") && taps < 100; ++taps)
            ASSERT_TRUE(g.ui.Tap("Previous Year Button"));
        EXPECT_EQ(g.ui.ReadText("Current Year"), "1991");
        // The result is ignored, as a tap on a disabled button may fail; what counts is that the
        // year stays.
        g.ui.Tap("Previous Year Button");
        EXPECT_EQ(g.ui.ReadText("Current Year"), "1991");
        EXPECT_TRUE(Interactable(g, "Next Year Button"));
    }
}

TEST(AgeGate, ConfirmingReportsTheMiddleYearOnceAndOpensTheMenuBehindItsBar) {
    MenuGame g;
    SetYear(g, 2026);
    ASSERT_TRUE(g.h.engine().scenes().LoadSceneNow("Startup"));
    g.h.Step(2);
    // Two steps back from 2011 give the 2009 that the event must carry.
    ASSERT_TRUE(g.ui.Tap("Previous Year Button"));
    ASSERT_TRUE(g.ui.Tap("Previous Year Button"));
    // Confirming twice (a double tap, or Enter after the tap) reports one year.
    ASSERT_TRUE(g.ui.Tap("Confirm Year Button"));
    g.Press(eng::KeyCode::Return);
    EXPECT_EQ(
        std::count(g.events.events.begin(), g.events.events.end(), "User_Date_Of_Birth_is_2009"),
        1);
    EXPECT_EQ(g.h.prefs().GetInt(keys::FirstTime), 1);
    EXPECT_FALSE(g.Shown("Birth Year"));
    ASSERT_TRUE(g.InScene("MainMenu"));
}

// The picker opens on 2011, so two steps right and one left end on 2012.
TEST(AgeGate, ArrowKeysStepTheYearsAndEnterConfirms) {
    MenuGame g;
    SetYear(g, 2026);
    ASSERT_TRUE(g.h.engine().scenes().LoadSceneNow("Startup"));
    g.h.Step(2);
    g.Press(eng::KeyCode::RightArrow);
    g.Press(eng::KeyCode::RightArrow);
    g.Press(eng::KeyCode::LeftArrow);
    EXPECT_EQ(g.ui.ReadText("Current Year"), "2012");
    g.Press(eng::KeyCode::Return);
    EXPECT_TRUE(g.events.Saw("User_Date_Of_Birth_is_2012"));
}

// Three launches share one file: the first leaves without an answer, the second is asked again and
// answers, and the third goes straight to the menu.
TEST(AgeGate, LeavingWithoutAnAnswerAsksAgainAndAnAnswerIsNeverAskedAgain) {
    test::TempDir dir;
    const std::string prefs = dir.File("prefs.sqlite");
    for (bool answer : {false, true, false}) {
        SCOPED_TRACE(answer);
        MenuGame g;
        g.h.UsePreferencesFile(prefs);
        const bool firstTime = g.h.prefs().GetInt(keys::FirstTime) < 1;
        ASSERT_TRUE(g.h.engine().scenes().LoadSceneNow("Startup"));
        g.h.Step(2);
        EXPECT_EQ(g.Shown("Birth Year"), firstTime);
        if (answer) {
            ASSERT_TRUE(g.ui.Tap("Confirm Year Button"));
        }
        if (!firstTime) {
            EXPECT_TRUE(g.InScene("MainMenu")) << "a later launch goes straight on";
        }
        g.h.engine().application().NotifyQuit();
    }
    // Opens the file anew, so the answer must have reached the disk and not just a game's memory.
    eng::Preferences onDisk(prefs);
    EXPECT_EQ(onDisk.GetInt(keys::FirstTime), 1);
}

// The first run leaves the question open, the second accepts it and the third starts with it
// accepted. So the saved status goes 0, 1, 1, and the panel appears in the first two runs only.
TEST(Privacy, ThePanelShowsOncePerRunUntilAcceptedAndItsLinkOpensInTheBrowser) {
    test::TempDir dir;
    const std::string prefs = dir.File("prefs.sqlite");
    // Each entry is a process; within it the menu is entered twice.
    for (bool accept : {false, true, false}) {
        SCOPED_TRACE(accept);
        MenuGame g;
        g.h.UsePreferencesFile(prefs);
        const bool accepted = g.h.prefs().GetInt(keys::PrivacyPolicyStatus) == 1;
        ASSERT_TRUE(g.h.engine().scenes().LoadSceneNow("MainMenu"));
        g.h.Step();
        EXPECT_TRUE(g.Shown("Starting Loading")) << "the first entry of a run fills its bar";
        ASSERT_TRUE(g.h.StepUntil([&] { return !g.Shown("Starting Loading"); }, 5));
        g.h.Step();
        EXPECT_EQ(g.Shown("Privacy Policy"), !accepted);
        if (!accepted) {
            ASSERT_TRUE(g.ui.Tap("Privacy Link Button"));
            ASSERT_EQ(g.opened.size(), 1u);
            EXPECT_EQ(g.opened[0].rfind("https://", 0), 0u);
        }
        if (accept) {
            ASSERT_TRUE(g.ui.Tap("Accept Privacy Button"));
        }
        EXPECT_EQ(g.h.prefs().GetInt(keys::PrivacyPolicyStatus), accept || accepted ? 1 : 0);
        // Back from a level in the same run: no start-up bar, no second question.
        ASSERT_TRUE(g.h.engine().scenes().LoadSceneNow("MainMenu"));
        g.h.Step(3);
        EXPECT_FALSE(g.Shown("Starting Loading"));
        EXPECT_FALSE(g.Shown("Privacy Policy"));
        // The bus downloads finishing later in the run do not ask again either.
        g.h.scene().FindObjectOfType<MainMenu>()->AfterDownloadingIsCompeleted();
        EXPECT_FALSE(g.Shown("Privacy Policy"));
        EXPECT_TRUE(g.Shown("Career Screen"));
        g.h.engine().application().NotifyQuit();
        // The next pass stands for a new process, so state that lasts for one run is cleared.
        test::FreshMenuRun();
    }
}

// The rows let through only http and https links without spaces. The semicolon and dollar signs in
// one row pass unchanged, because the opener gets the link as a single string.
TEST(Privacy, OnlyWebLinksReachTheBrowser) {
    struct Case {
        const char* link;
        bool opened;
    } cases[] = {
        {"https://citybus.example.com/privacy", true},
        {"http://citybus.example.com/privacy?lang=en", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/;rm${IFS}-rf${IFS}~", true},  // one argument, never a shell's
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        MenuGame g;
        ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
        g.h.scene().FindObjectOfType<MainMenu>()->OpenLink(c.link);
        ASSERT_EQ(g.opened.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(g.opened[0], c.link) << "the link is handed over whole";
        }
    }
}

}  // namespace
