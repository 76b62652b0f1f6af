/*
 * Runs the two cash components in a small scene and checks the stored balance together with the
 * text on display. Both work on the one balance under keys::totalCash, but each writes to its own
 * text and in its own form, with or without a space before the dollar sign. Each test builds a new
 * Ledger, so it starts with no saved balance.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/CashManager.h"
#include "game/core/PrefKeys.h"
#include "tests/support/Harness.h"

namespace {

struct Ledger {
    test::Harness h;
    CashManager* cash = nullptr;
    RewardManager* reward = nullptr;
    eng::Text* ledgerText = nullptr;
    eng::Text* rewardText = nullptr;
    Ledger() {
        h.Build([&](eng::Scene& s) {
            auto* go = s.CreateObject("Cash");
            cash = go->AddComponent<CashManager>();
            ledgerText = s.CreateObject("Ledger Text")->AddComponent<eng::Text>();
            rewardText = s.CreateObject("Reward Text")->AddComponent<eng::Text>();
            // The texts are attached while the scene is being built, so both components have them
            // before the first frame.
            cash->cashText = ledgerText;
            reward = go->AddComponent<RewardManager>();
            reward->cashText = rewardText;
        });
        h.Step();
    }
    // Reads the saved preference rather than asking a component, so an operation that only changed
    // the display would be caught.
    int Balance() { return h.prefs().GetInt(keys::totalCash); }
};

TEST(CashLedger, AFreshInstallShowsZeroInBothForms) {
    Ledger l;
    EXPECT_EQ(l.ledgerText->text, "0 $");
    EXPECT_EQ(l.rewardText->text, "0$");
    EXPECT_EQ(CashManager::ins, l.cash);
    EXPECT_EQ(RewardManager::ins, l.reward);
}

TEST(CashLedger, EveryOperationWritesTheBalanceAndRefreshesTheText) {
    Ledger l;
    // Showing the initial zero must not create the key, so the first AddCash below really starts
    // from an absent value.
    EXPECT_FALSE(l.h.prefs().HasKey(keys::totalCash));
    struct Step {
        std::function<void(Ledger&)> op;
        int balance;
        const char* text;
    };
    // The steps run on one ledger and each balance builds on the one before, so their order
    // matters: 5200 doubled is 10400, and deducting 10400 leaves the 0 that the next step adds
    // 1000 to.
    const Step steps[] = {
        {[](Ledger& x) { x.cash->AddCash(); }, 5000, "5000 $"},  // adds to an absent key from 0
        {[](Ledger& x) { x.cash->AddCash(250); }, 5250, "5250 $"},
        {[](Ledger& x) { x.cash->FinePenalty(50); }, 5200, "5200 $"},
        {[](Ledger& x) { x.cash->MultiplyCash(2); }, 10400, "10400 $"},
        {[](Ledger& x) { x.cash->BTNCashDeduct(10400); }, 0, "0 $"},
        {[](Ledger& x) { x.cash->BTNAdd1000Cash(); }, 1000, "1000 $"},
        {[](Ledger& x) { x.cash->BTNCashDeduct(5000); }, 0, "0 $"},  // never negative
        {[](Ledger& x) { x.cash->AddCash(30); }, 30, "30 $"},
        {[](Ledger& x) { x.cash->FinePenalty(50); }, 0, "0 $"},  // a fine of 50 on 30 leaves 0
    };
    for (const Step& s : steps) {
        s.op(l);
        EXPECT_EQ(l.Balance(), s.balance);
        EXPECT_EQ(l.ledgerText->text, s.text);
    }
    // The table ends at 0, so 100 + 1000 gives 1100 in the same balance that CashManager has been
    // changing.
    l.reward->Add100Cash();
    l.reward->BTNAdd1000Cash();
    EXPECT_EQ(l.Balance(), 1100);
    EXPECT_EQ(l.rewardText->text, "1100$");
}

TEST(CashLedger, AMissingTextSkipsTheDisplayButNotTheCharge) {
    Ledger l;
    l.cash->cashText = nullptr;
    l.cash->AddCash(70);
    EXPECT_EQ(l.Balance(), 70);
    // The detached text keeps what it showed before the pointer was cleared.
    EXPECT_EQ(l.ledgerText->text, "0 $");
}

}  // namespace
