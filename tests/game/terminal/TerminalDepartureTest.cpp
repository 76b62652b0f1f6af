// The departure terminal on the real gameplay scene of a level whose route ends there: the
// seated passengers get up 1.5 s apart and walk out, and the level completes.
#include <gtest/gtest.h>

#include "game/bus/PerBusBehaviour.h"
#include "game/level/GameManager.h"
#include "game/level/PedestriansSitinBus.h"
#include "game/terminal/DepartureBusToTerminal.h"
#include "tests/game/terminal/TerminalFixture.h"

namespace {

using terminaltest::TerminalLevel;

/// The complete screen is up.
bool Completed() {
    // False while there is no GameManager or canvas, so it can be passed to StepUntil as it is.
    GameManager* gm = GameManager::ins;
    return gm && gm->Canvas[2] && gm->Canvas[2]->activeSelf();
}

/// The first level whose route ends at a departure terminal.
int DepartureLevel() {
    // Routes that also begin at a pick-up terminal are passed over, so the departure is tested by
    // itself. The result is -1 when no route fits, and callers have to rule that out before
    // loading a level.
    const auto& routes = CareerRoutes();
    for (const auto& r : routes)
        if (r.plannedDepartureTerminal && !r.plannedPickupTerminal) return r.level;
    return -1;
}

// Loads the departure level and puts it in the state just before the terminal, without driving the
// whole route: Seat fills the bus and HeadForTheTerminal moves the route on.
struct Departure : TerminalLevel {
    Departure() : TerminalLevel(DepartureLevel()) {}
    /// Seats `count` of the first stop's group in the bus, as boarding leaves them.
    std::vector<eng::GameObject*> Seat(int count) {
        std::vector<eng::GameObject*> seated;
        BusSpecificStuff* stuff = BusSpecificStuff::Ins;
        // Throws if the level has no first group.
        auto& group = entry().pedestrianManager.at(0).pedestrians;
        // Stops at the end of the group, so fewer than `count` may be seated; the caller compares
        // the size of the result. The bus needs a seat for each index filled.
        for (int i = 0; i < count && i < static_cast<int>(group.size()); ++i) {
            eng::GameObject* p = group[static_cast<size_t>(i)].Get();
            auto* rider = p->AddComponent<PedestriansSitinBus>();
            rider->SetEnabled(false);
            rider->passengarStatus = PassengarStatus::Boarded;
            // With its local position at zero, the passenger sits exactly at the seat and moves
            // with the bus.
            p->transform()->SetParent(stuff->seats[static_cast<size_t>(i)]->transform(), false);
            p->transform()->SetLocalPosition(eng::Vec3(0));
            seated.push_back(p);
        }
        return seated;
    }
    /// The route moves past its last pick-up stop to the departure terminal.
    eng::GameObject* HeadForTheTerminal() {
        // Sets the index of the last pick-up stop, so 5 stops give 4, and the next call then has
        // no further pick-up stop to choose.
        route->currentBusStop = static_cast<int>(entry().busStops1.size()) - 1;
        route->IsNextStop1or2();
        return entry().DeparturePointNearestToRoad->gameObject();
    }
};

TEST(TerminalDeparture, SeatedPassengersLeaveOneAfterAnotherAndTheLevelCompletes) {
    // Checked before the fixture is built, since its constructor passes the same result on as the
    // level to load.
    ASSERT_GE(DepartureLevel(), 0) << "no route ends at a departure terminal";
    Departure level;
    ASSERT_TRUE(level.entry().SkipLastStop);
    std::vector<eng::GameObject*> seated = level.Seat(4);
    ASSERT_EQ(seated.size(), 4u);
    eng::GameObject* box = level.HeadForTheTerminal();
    EXPECT_TRUE(box->activeInHierarchy());
    EXPECT_EQ(level.line->target.Get(), box->transform());
    auto* terminal = box->GetComponent<TerminalDeparture>();
    ASSERT_NE(terminal, nullptr);
    level.DriveInto(box->transform());
    // Reaching the bay must not complete the level by itself; that is left to the passengers
    // walking out.
    ASSERT_FALSE(Completed());
    ASSERT_TRUE(level.h.StepUntil([&] { return terminal->_isCutScenePlayed; }, 10));
    const float start = eng::Time::time();
    // -1 marks a passenger who has not got up yet.
    std::vector<float> gotUp(seated.size(), -1);
    bool completedWithSomeoneInside = false;
    // Where the watched (first) passenger was when the level completed.
    eng::GameObject* ends = eng::FindObject("RandomWayPoints_BusStop2_Dept_Points");
    ASSERT_NE(ends, nullptr);
    const eng::Vec3 end = ends->transform()->GetChild(0)->position();
    float firstFromEnd = -1;
    ASSERT_TRUE(level.h.StepUntil(
        [&] {
            // A passenger counts as up from the first frame it carries the walking component. This
            // runs before the completion check, so one who rises in the completing frame is not
            // taken for one still inside.
            for (size_t i = 0; i < seated.size(); ++i)
                if (gotUp[i] < 0 && seated[i]->GetComponent<DepartureBusToTerminal>())
                    gotUp[i] = eng::Time::time() - start;
            if (Completed() && seated[0]->activeInHierarchy())
                firstFromEnd = glm::distance(seated[0]->transform()->position(), end);
            if (Completed())
                for (size_t i = 0; i < seated.size(); ++i)
                    completedWithSomeoneInside |= gotUp[i] < 0;
            return Completed();
        },
        60))
        << "the level never completed";
    // Passenger 2 is due at 3.0 s, give or take 0.1. Those still seated when the level completed
    // have no time to check.
    for (size_t i = 0; i < gotUp.size(); ++i)
        if (gotUp[i] >= 0) {
            EXPECT_NEAR(gotUp[i], 1.5f * static_cast<float>(i), 0.1f) << i;
        }
    // The extra 0.1 allows for the frame in which the distance is sampled.
    EXPECT_LE(firstFromEnd, 4.0f + 0.1f) << "it completes when the first passenger nears the end";
    EXPECT_TRUE(completedWithSomeoneInside)
        << "the level completes on the first passenger, while others are still aboard";
    // The bus stays held after completion, unlike at a pick-up, where it is handed back.
    EXPECT_TRUE(level.body()->isKinematic());
    // Nobody gets a second walker.
    for (eng::GameObject* p : seated)
        EXPECT_LE(p->GetComponents<DepartureBusToTerminal>().size(), 1u);
}

TEST(TerminalDeparture, WithNobodySeatedTheLevelStillCompletes) {
    Departure level;
    eng::GameObject* box = level.HeadForTheTerminal();
    auto* terminal = box->GetComponent<TerminalDeparture>();
    level.DriveInto(box->transform());
    ASSERT_FALSE(Completed());
    ASSERT_TRUE(level.h.StepUntil([&] { return terminal->_isCutScenePlayed; }, 10));
    // With nobody aboard there is no first passenger to near the end point, so the terminal has to
    // complete the level without one.
    EXPECT_TRUE(level.h.StepUntil(Completed, 10));
}

}  // namespace
