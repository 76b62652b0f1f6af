// After a terminal the crowd gets off at the route's first stop: on the real gameplay scene of a
// level that begins at a terminal and goes on to pick-up stops.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/terminal/PassengerWalkToBus.h"
#include "tests/game/terminal/TerminalFixture.h"

namespace {

using terminaltest::TerminalLevel;

/// The first level that begins at a terminal and has pick-up stops after it.
int TerminalLevelWithStops() {
    for (const auto& r : CareerRoutes())
        if (r.level > 0 && r.plannedPickupTerminal && !r.pickUpStops.empty() && !r.SkipFirstStop)
            return r.level;
    return -1;
}

struct Boarded : TerminalLevel {
    FirstTerminal* terminal = nullptr;
    Boarded() : TerminalLevel(TerminalLevelWithStops()) {
        eng::GameObject* box = entry().TerminalBox.Get();
        terminal = box->GetComponent<FirstTerminal>();
        DriveInto(box->transform());
        h.StepUntil([&] { return terminal->_isCutScenePlayed && !box->activeSelf(); }, 150);
    }
    /// The seated terminal passengers, in seat order.
    std::vector<PassengerWalkToBus*> Riders() {
        std::vector<PassengerWalkToBus*> out;
        for (auto& p : terminal->_spawnnedPedestrians)
            if (p && p->activeInHierarchy()) out.push_back(p->GetComponent<PassengerWalkToBus>());
        return out;
    }
};

TEST(TerminalPassengers, GetOffAtTheFirstStopOneAfterAnotherBeforeTheStopLetsTheBusGo) {
    ASSERT_GE(TerminalLevelWithStops(), 0);
    Boarded level;
    ASSERT_TRUE(level.entry().HasPickedTerminalPassengers);
    EXPECT_FALSE(level.entry().SkipFirstStop) << "only level 1 skips its stops after a terminal";
    ASSERT_FALSE(level.entry().busStops1.empty());
    EXPECT_EQ(level.line->target.Get(), level.entry().busStops1[0]->transform())
        << "the route goes on to the first pick-up stop";
    std::vector<PassengerWalkToBus*> riders = level.Riders();
    ASSERT_GE(riders.size(), 2u);
    // The bus pulls up at the first stop; the stop presses the door button itself.
    BusStop1* stop = level.entry().busStops1[0].Get();
    level.PullUpAt(stop->transform());
    LevelsManager* route = level.route;
    ASSERT_TRUE(level.h.StepUntil([&] { return route->ArePassengersPresent; }, 20))
        << "the stop never let the terminal passengers off";
    const float arrived = eng::Time::time();
    EXPECT_EQ(route->FirstPassenger.Get(), riders.front());
    // Each waits for the one before it to pass the door.
    std::vector<float> leftAt(riders.size(), -1), crossedAt(riders.size(), -1);
    ASSERT_TRUE(level.h.StepUntil(
        [&] {
            for (size_t i = 0; i < riders.size(); ++i) {
                if (leftAt[i] < 0 &&
                    riders[i]->TerminalPassengerState == TerminalPassengerState::DepartureState)
                    leftAt[i] = eng::Time::time() - arrived;
                if (crossedAt[i] < 0 && leftAt[i] >= 0 && riders[i]->HasCrossedTheDoor)
                    crossedAt[i] = eng::Time::time() - arrived;
            }
            return route->ArePassengersDeparted;
        },
        120));
    EXPECT_NEAR(leftAt[0], 0.5f, 0.1f) << "half a second after the door opened";
    for (size_t i = 1; i < riders.size(); ++i) {
        EXPECT_GE(leftAt[i], crossedAt[i - 1]) << "passenger " << i << " left too early";
        EXPECT_FLOAT_EQ(riders[i]->WalkSpeed, 3.5f);
    }
    // Out of the bus: no longer riding on its seat.
    for (PassengerWalkToBus* r : riders) {
        const eng::Transform* parent = r->transform()->parent();
        EXPECT_TRUE(!parent || parent->gameObject()->name().rfind("Seat_", 0) != 0);
    }
    // The stop then finishes and releases the bus.
    EXPECT_TRUE(level.h.StepUntil([&] { return !level.body()->isKinematic(); }, 60));
}

TEST(TerminalBoarding, F1PutsTheBusAtTheTerminal) {
    TerminalLevel level(0);
    eng::GameObject* box = level.entry().TerminalBox.Get();
    // The level starts on the terminal's street, a few bus lengths short of its bay.
    ASSERT_GT(glm::distance(level.bus->transform()->position(), box->transform()->position()), 25);
    level.h.script().TapAt(level.h.engine().time().frameCount + 1, eng::KeyCode::F1);
    level.h.Step(3);
    EXPECT_LT(glm::distance(level.bus->transform()->position(), box->transform()->position()),
              1.0f);
}

}  // namespace
