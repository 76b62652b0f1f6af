// The two-line remarks: which pairs a pool draws, pools that are empty or uneven, and the remark
// on screen in a real level after a crash.
#include <set>

#include "game/road/CollisionsManager.h"
#include "game/road/DialogueManager.h"
#include "tests/game/road/CareerScene.h"

namespace {

using Pool = DialogueManager::DialogueShowAndCheck;

// Checks the remark pool by itself, then on screen in a level. A pool holds first and second lines
// matched by index; a request draws a pair and makes the pool busy until its availability flag is
// set again. In a level a crash raises the event, the first line shows, and the second takes its
// place after the display time. The pool tests set the flag by hand, standing in for that display.
Pool MakePool(std::vector<std::string> first, std::vector<std::string> second) {
    Pool p;
    p.firstDialogue = std::move(first);
    p.secondDialogue = std::move(second);
    return p;
}

TEST(Remarks, ThreePairsShowOnlyTheFirstTwoEachOncePerPass) {
    Pool p = MakePool({"a", "b", "c"}, {"A", "B", "C"});
    // The draw is random, so fifty passes make it very unlikely that a wrong order or a drawn
    // third pair slips through.
    for (int pass = 0; pass < 50; ++pass) {
        std::set<std::string> seen;
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(p.RequestRandomDialogues());
            EXPECT_EQ(p.GetSecondDialogue()[0], std::toupper(p.GetFirstDialogue()[0]))
                << "the lines of a pair belong together";
            seen.insert(p.GetFirstDialogue());
            // Frees the pool for the next draw. Without it the second request of the pass would be
            // refused.
            p.isDialogueAvailable = true;
        }
        EXPECT_EQ(seen, (std::set<std::string>{"a", "b"})) << "pass " << pass;
    }
}

TEST(Remarks, ABusyPoolDrawsNothing) {
    Pool p = MakePool({"a", "b", "c"}, {"A", "B", "C"});
    ASSERT_TRUE(p.RequestRandomDialogues());
    const std::string shown = p.GetFirstDialogue();
    // The flag has not been set again, so this is refused, and the pair already drawn must stay
    // readable.
    EXPECT_FALSE(p.RequestRandomDialogues());
    EXPECT_EQ(p.GetFirstDialogue(), shown);
}

struct PoolCase {
    std::vector<std::string> first, second;
    std::set<std::string> drawable;  // empty: nothing can be drawn
};
void PrintTo(const PoolCase& c, std::ostream* os) {
    *os << c.first.size() << " first lines, " << c.second.size() << " second lines";
}

class UnevenPool : public ::testing::TestWithParam<PoolCase> {};

TEST_P(UnevenPool, DrawsOnlyCompletePairs) {
    const PoolCase& c = GetParam();
    Pool p = MakePool(c.first, c.second);
    for (int i = 0; i < 20; ++i) {
        const bool drawn = p.RequestRandomDialogues();
        // A pool without one complete pair must refuse each time instead of handing out half a
        // remark.
        ASSERT_EQ(drawn, !c.drawable.empty());
        if (drawn) {
            EXPECT_TRUE(c.drawable.count(p.GetFirstDialogue())) << p.GetFirstDialogue();
        }
        p.isDialogueAvailable = true;
    }
}

// The shorter list sets the number of pairs. Four lines against two make two pairs, of which only
// the first is drawn, as the last is left out; a lone pair is still drawn.
INSTANTIATE_TEST_SUITE_P(Road, UnevenPool,
                         ::testing::Values(PoolCase{{}, {}, {}}, PoolCase{{"a", "b"}, {}, {}},
                                           PoolCase{{"a"}, {"A"}, {"a"}},
                                           PoolCase{{"a", "b", "c", "d"}, {"A", "B"}, {"a"}},
                                           PoolCase{{"a", "b"}, {"A", "B", "C", "D"}, {"a"}}));

TEST(Remarks, ACrashShowsBothLinesAndASecondCrashDoesNotReplaceThem) {
    test::CareerScene s;
    auto* remarks = s.h.scene().FindObjectOfType<DialogueManager>();
    ASSERT_NE(remarks, nullptr);
    // Known lines replace the level's own. With three pairs the last is not drawn, so "spare" on
    // screen would be an error.
    remarks->envDialogues = MakePool({"one", "two", "spare"}, {"ONE", "TWO", "SPARE"});
    CollisionsManager::OnEnvCollision.Raise(5);
    s.h.Step(3);
    ASSERT_TRUE(s.Shown("Dialogue Text"));
    const std::string first = s.ui.ReadText("Dialogue Text");
    EXPECT_TRUE(first == "one" || first == "two") << first;
    // This crash comes while the first line is still up, so it must neither change the text nor
    // start another remark.
    CollisionsManager::OnEnvCollision.Raise(5);
    s.h.Step(3);
    EXPECT_EQ(s.ui.ReadText("Dialogue Text"), first);
    s.h.StepSeconds(remarks->dialogueDisableTime);
    std::string second = first;
    // Each second line is the first in capitals, so the expected text follows from whichever pair
    // was drawn.
    for (auto& ch : second) ch = static_cast<char>(std::toupper(ch));
    EXPECT_EQ(s.ui.ReadText("Dialogue Text"), second);
    // The second line stays for one more display time; the extra 0.1 s puts the check past its
    // end.
    s.h.StepSeconds(remarks->dialogueDisableTime + 0.1);
    EXPECT_FALSE(s.Shown("Dialogue Text"));
}

}  // namespace

namespace {

TEST(Remarks, AFreeRideHasNone) {
    test::Harness h;
    eng::DataAssets::Reset<LevelDataContainer>();
    BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
    StartLevel(h.engine(), LevelChoice::FreeRide());
    h.Step(3);
    CollisionsManager::OnEnvCollision.Raise(5);
    h.Step(3);
    // The text object exists in a free ride too, so it is looked up even while inactive. The test
    // is that the crash does not switch it on, not that it is absent.
    eng::GameObject* text = h.scene().Find("Dialogue Text", true);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->activeInHierarchy());
}

}  // namespace
