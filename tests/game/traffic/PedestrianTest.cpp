// Walkers on a sidewalk loop and what the bus does to them: a slow touch stops them, a hit at
// 1 m/s or more makes a ragdoll, fines 50 once and removes the body 10 s later.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Preferences.h"
#include "game/core/PrefKeys.h"
#include "game/traffic/PedestrianMover.h"
#include "game/traffic/RagDollManager.h"
#include "tests/game/traffic/TrafficFixture.h"

namespace {

using test::BuildWorld;
using test::Square;

/// One lane loop far away (the builder needs one) and a walk along x at z = 10.
CityTraffic OneWalk(std::vector<eng::Vec2> walk) {
    CityTraffic t;
    t.laneLoops = {Square("far", 600, 600, 40, 8)};
    t.sidewalkLoops = {{"walk", "", 1, std::move(walk)}};
    return t;
}

struct Street {
    test::TrafficWorld w;
    eng::GameObject* person = nullptr;
    RagDollManager* ragdoll() const { return person->GetComponent<RagDollManager>(); }
    PedestrianMover* mover() const { return person->GetComponent<PedestrianMover>(); }
};

/// A walker pacing between x = -1 and x = 1 at z = 10, the bus behind it facing it.
Street WalkerAhead(int cash = 1000, float busZ = -6) {
    Street s{BuildWorld(OneWalk({{-1, 10}, {1, 10}, {0, 10.5f}}), {0, 0.1f, busZ}, {0, 1, 1, false},
                        false, true)};
    s.w.h->prefs().SetInt(keys::totalCash, cash);
    s.person = s.w.Find("Pedestrian 0");
    s.w.h->StepSeconds(0.5);
    return s;
}

/// Moves the bus at a steady `speed` (m/s) along +Z for `seconds`.
void Push(Street& s, float speed, float seconds) {
    s.w.busBody()->SetKinematic(false);
    const int steps = static_cast<int>(seconds / 0.02f);
    for (int i = 0; i < steps; ++i) {
        s.w.busBody()->SetVelocity({0, 0, speed});
        s.w.h->Step();
    }
}

TEST(Pedestrian, WalksItsLoopAtItsPace) {
    Street s = WalkerAhead();
    const eng::Vec3 a = s.person->transform()->position();
    s.w.h->StepSeconds(1);
    const float moved = glm::length(s.person->transform()->position() - a);
    // 1.2 m/s give or take the turn at the loop's ends.
    EXPECT_GT(moved, 0.6f);
    EXPECT_LT(moved, 1.6f);
}

TEST(Pedestrian, ALoopOfOnePointKeepsItOnThePoint) {
    auto w = BuildWorld(OneWalk({{0, 10}}), {0, 0.1f, -30}, {0, 1, 1, false});
    auto* mover = w.Find("Pedestrian 0")->GetComponent<PedestrianMover>();
    w.h->StepSeconds(2);
    EXPECT_EQ(mover->nodes.size(), 1u);
    EXPECT_EQ(mover->currentPoint, 0);
}

TEST(Pedestrian, ASlowTouchStopsItWithoutAFineAndItWalksOnWhenTheBusLeaves) {
    Street s = WalkerAhead(1000, 2.5f);
    Push(s, 0.5f, 4);  // creeps up to the walker
    EXPECT_FALSE(s.ragdoll()->ragdoll());
    EXPECT_FALSE(s.mover()->walking());
    EXPECT_EQ(CashManager::Balance(), 1000);
    // Back away: walking resumes.
    Push(s, -3, 3);
    s.w.h->StepSeconds(0.5);
    EXPECT_TRUE(s.mover()->walking());
}

TEST(Pedestrian, AHardHitMakesARagdollFinesOnceAndTheBodyGoes) {
    struct Case {
        int cash;
        int after;
    } cases[] = {{1000, 950}, {30, 0}};
    for (const Case& c : cases) {
        Street s = WalkerAhead(c.cash);
        const float hipsBefore = s.person->transform()->Find("Hips")->position().y;
        Push(s, 6, 3);  // the bus's two colliders both pass through the walker
        ASSERT_TRUE(s.ragdoll()->ragdoll());
        EXPECT_EQ(CashManager::Balance(), c.after) << "fined once, never below zero";
        EXPECT_FALSE(s.mover()->enabled());
        s.w.busBody()->SetVelocity({0, 0, 0});
        s.w.h->StepSeconds(3);
        // The limbs fell: the hips lie near the ground, not at standing height.
        ASSERT_FALSE(s.ragdoll()->limbRbs.empty());
        const float hips = s.ragdoll()->rig->transform()->position().y;
        EXPECT_LT(hips, hipsBefore * 0.6f);
        EXPECT_GT(hips, -0.5f) << "fell through the ground";
        s.w.h->StepSeconds(7.5);
        EXPECT_FALSE(s.person->activeSelf());
        EXPECT_FALSE(s.ragdoll()->rig->activeInHierarchy());
    }
}

TEST(Pedestrian, AnythingButTheBusPassesUnnoticed) {
    Street s = WalkerAhead();
    s.w.bus->SetTag("AI");
    Push(s, 6, 3);
    EXPECT_FALSE(s.ragdoll()->ragdoll());
    EXPECT_EQ(CashManager::Balance(), 1000);
}

}  // namespace
