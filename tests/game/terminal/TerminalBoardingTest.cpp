// The pick-up terminal on the real gameplay scene of career level 1: the bus drives into the
// bay, the crowd boards through both doors behind the fade and the camera shot, and the route
// goes on.
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/core/BusSelection.h"
#include "game/level/RouteGuidance.h"
#include "game/terminal/PassengerWalkToBus.h"
#include "game/terminal/PedestriansDataContainer.h"
#include "tests/game/terminal/TerminalFixture.h"

namespace {

using terminaltest::TerminalLevel;

// Gives null both for an empty reference and for an object without the component, so one test of
// the result covers both.
PassengerWalkToBus* Walker(const eng::Ref<eng::GameObject>& p) {
    return p ? p->GetComponent<PassengerWalkToBus>() : nullptr;
}

TEST(TerminalBoarding, LevelOneStartsAtAPickUpTerminalWithItsFlagsFromTheRoutes) {
    TerminalLevel level(0);
    AllLevels& e = level.entry();
    EXPECT_TRUE(e.IsTerminalPresent);
    ASSERT_TRUE(e.TerminalBox);
    EXPECT_TRUE(e.TerminalBox->activeInHierarchy()) << "shown while the boarding is pending";
    EXPECT_EQ(level.line->target.Get(), e.TerminalPointNearestToRoad.Get())
        << "the route line leads to the terminal first";
    // The flags follow the routes' planned terminals, whatever the levels.
    const auto& routes = CareerRoutes();
    // Routes and levels are matched by index, so both lists have to keep the same order.
    for (size_t i = 0; i < routes.size(); ++i) {
        EXPECT_EQ(level.route->allLevels[i].IsTerminalPresent,
                  routes[i].plannedPickupTerminal.has_value())
            << "level " << i;
        // The route's own SkipLastStop is joined to both sides, so a route that sets it passes as
        // true against true. For the others the level's flag must equal whether a departure
        // terminal is planned.
        EXPECT_EQ(level.route->allLevels[i].SkipLastStop || routes[i].SkipLastStop,
                  routes[i].plannedDepartureTerminal.has_value() || routes[i].SkipLastStop)
            << "level " << i;
    }
    // The other terminals stay hidden.
    int shown = 0;
    // Each comparison adds 0 or 1, and an empty reference adds 0.
    for (auto& t : level.route->terminalCutSceneBases) shown += t && t->activeInHierarchy();
    EXPECT_EQ(shown, 1);
}

TEST(TerminalBoarding, ACrowdOfTenBoardsThroughBothDoorsOneAtATimeAndTheRouteGoesOn) {
    TerminalLevel level(0);
    eng::GameObject* box = level.entry().TerminalBox.Get();
    auto* terminal = box->GetComponent<FirstTerminal>();
    ASSERT_NE(terminal, nullptr);
    level.DriveInto(box->transform());
    // The flag is set when the cut-scene begins, not when it ends: the fade and the crowd are
    // checked two frames later.
    ASSERT_TRUE(level.h.StepUntil([&] { return terminal->_isCutScenePlayed; }, 10));
    level.h.Step(2);
    // While kinematic the bus is not moved by forces or gravity, so it keeps its pose as the
    // passengers walk in.
    EXPECT_TRUE(level.body()->isKinematic());
    ASSERT_EQ(terminal->_spawnnedPedestrians.size(), 10u);
    // The fade is up and the bus's own shot plays on the bus's first camera.
    ASSERT_TRUE(terminal->_blackImage);
    EXPECT_TRUE(terminal->_blackImage->gameObject()->activeInHierarchy());
    eng::Camera* cam = level.bus->GetComponentInChildren<eng::Camera>(true);
    ASSERT_EQ(cam, terminal->_cutSceneCamera.Get());
    EXPECT_TRUE(cam->gameObject()->activeInHierarchy());
    const int busIndex = eng::DataAssets::Get<BusSelection>().selectedBus;
    // The state name ends in the index of the selected bus, so index 0 gives "PickUpAnimation0".
    EXPECT_TRUE(cam->gameObject()->GetComponent<eng::Animator>()->IsInState(
        "PickUpAnimation" + std::to_string(busIndex)));
    // The bus stands at the pose with its wheels on the road: it neither floats nor drops.
    const float standingY = level.bus->transform()->position().y;
    // This height is also the reference for the check after the bus is handed back.
    EXPECT_NEAR(standingY, box->transform()->position().y, 0.6f);

    // Watch each door: the order passengers get in, and that a door takes one at a time.
    std::map<int, std::vector<int>> inOrder;
    int mostWalkingAtOneDoor = 0;
    BusSpecificStuff* stuff = BusSpecificStuff::Ins;
    ASSERT_NE(stuff, nullptr);
    // Which door's step each passenger walked over (0 front, 1 back).
    std::map<int, int> doorUsed;
    // The watcher reads path[1] on both paths, so each needs at least two points.
    ASSERT_GE(stuff->FrontWayPointsChilds.size(), 2u);
    ASSERT_GE(stuff->BackWayPointsChilds.size(), 2u);
    // Serves as the condition of StepUntil, so it samples the crowd as the frames pass and ends
    // the wait once the terminal box is switched off. It only records; the expectations follow
    // after the wait.
    auto watch = [&] {
        int walking[2] = {0, 0};
        for (auto& p : terminal->_spawnnedPedestrians) {
            PassengerWalkToBus* w = Walker(p);
            // A hidden passenger keeps its last position, which must not count as stepping over a
            // door.
            if (!w || !p->activeInHierarchy()) continue;
            const eng::Vec3 at = p->transform()->position();
            for (int door = 0; door < 2; ++door) {
                const auto& path =
                    door == 0 ? stuff->FrontWayPointsChilds : stuff->BackWayPointsChilds;
                // Being within 0.2 of the path's second point counts as using that door. Since
                // emplace keeps an existing entry, the first door a passenger touches stays
                // recorded, even if it later passes close to the other.
                if (glm::distance(at, path[1]->position()) < 0.2f)
                    doorUsed.emplace(w->_siblingCount, door);
            }
        }
        for (auto& p : terminal->_spawnnedPedestrians) {
            PassengerWalkToBus* w = Walker(p);
            if (!w) continue;
            const int i = w->_siblingCount;
            // Let out of the line but not yet inside: this is the stretch in which a door is
            // taken. Even numbers belong to door 0 and odd ones to door 1, so passenger 4 counts
            // for the front and passenger 7 for the back.
            if (!w->ShouldStayInLine &&
                w->TerminalPassengerState == TerminalPassengerState::WaitingToBoardBus)
                ++walking[i % 2];
            auto& order = inOrder[i % 2];
            // InsideBus lasts for many frames, so a passenger is added only the first time it is
            // seen there; the list then keeps the order of entry.
            if (w->TerminalPassengerState == TerminalPassengerState::InsideBus &&
                std::find(order.begin(), order.end(), i) == order.end())
                order.push_back(i);
        }
        // Keeps the highest count over the whole boarding, so two at one door for a single sampled
        // frame is enough to fail.
        mostWalkingAtOneDoor = std::max({mostWalkingAtOneDoor, walking[0], walking[1]});
        return !box->activeSelf();
    };
    ASSERT_TRUE(level.h.StepUntil(watch, 150)) << "the crowd never finished boarding";
    EXPECT_EQ(inOrder[0], (std::vector<int>{0, 2, 4, 6, 8}));
    EXPECT_EQ(inOrder[1], (std::vector<int>{1, 3, 5, 7, 9}));
    for (int i = 0; i < 10; ++i) {
        // Has to come before doorUsed[i]: reading a missing key from a map inserts 0, which would
        // pass for every even passenger.
        ASSERT_TRUE(doorUsed.count(i)) << "passenger " << i << " never stepped through a door";
        EXPECT_EQ(doorUsed[i], i % 2) << "passenger " << i << " used the wrong door";
    }
    EXPECT_LE(mostWalkingAtOneDoor, 1) << "each door admits one passenger at a time";
    // Seated passengers sit on their own seats; without a seat they are gone.
    for (auto& p : terminal->_spawnnedPedestrians) {
        PassengerWalkToBus* w = Walker(p);
        ASSERT_NE(w, nullptr);
        const auto i = static_cast<size_t>(w->_siblingCount);
        // A passenger's number is also its seat index. With 8 seats, for example, passengers 8 and
        // 9 would have to be hidden.
        if (i < stuff->seats.size()) {
            EXPECT_TRUE(p->activeInHierarchy()) << "passenger " << i;
            EXPECT_EQ(p->transform()->parent(), stuff->seats[i]->transform()) << "passenger " << i;
        } else {
            EXPECT_FALSE(p->activeInHierarchy()) << "passenger " << i << " had no seat";
        }
        const eng::Vec3 up = p->transform()->up();
        // The y of a unit up vector is the cosine of its tilt, so 0.999 allows about 2.6 degrees.
        EXPECT_GT(up.y, 0.999f) << "passenger " << i << " never tilts";
    }
    // Handed back: the pick-up is done, level 1 skips its stops and heads for the drop-off stop.
    AllLevels& e = level.entry();
    EXPECT_TRUE(e.HasPickedTerminalPassengers);
    EXPECT_TRUE(e.SkipFirstStop);
    ASSERT_TRUE(e.busStops2);
    // The pick-up counts as the first stop, so the route line now leads to the second one.
    EXPECT_EQ(level.line->target.Get(), e.busStops2->transform());
    EXPECT_FALSE(level.body()->isKinematic());
    EXPECT_FALSE(cam->gameObject()->activeInHierarchy());
    EXPECT_TRUE(level.car->canControl);
    // Gives physics two seconds on the released bus; a bus handed back above the road would fall
    // in that time.
    level.h.StepSeconds(2);
    EXPECT_NEAR(level.bus->transform()->position().y, standingY, 0.15f)
        << "no drop when the bus is handed back";
    // Driving through the bay again does nothing.
    level.DriveInto(box->transform());
    level.h.StepSeconds(1);
    // A second boarding would make the body kinematic again and hold the bus.
    EXPECT_FALSE(level.body()->isKinematic());
}

TEST(TerminalBoarding, ATerminalWithoutPassengersHandsTheBusBackAfterTheFade) {
    TerminalLevel level(0);
    eng::GameObject* box = level.entry().TerminalBox.Get();
    auto* terminal = box->GetComponent<FirstTerminal>();
    // Set before the bus arrives, so the cut-scene starts with nobody to spawn. There is then no
    // last passenger whose boarding could end it, and the terminal has to finish without one.
    terminal->_noOfPedestrians = 0;
    level.DriveInto(box->transform());
    ASSERT_TRUE(level.h.StepUntil([&] { return terminal->_isCutScenePlayed; }, 10));
    EXPECT_TRUE(level.h.StepUntil([&] { return !box->activeSelf(); }, 10))
        << "the bus would be held for good";
    EXPECT_TRUE(level.entry().HasPickedTerminalPassengers);
    EXPECT_FALSE(level.body()->isKinematic());
}

TEST(TerminalBoarding, TheRouteHintGoesForTheBoardingAndComesBackAfter) {
    TerminalLevel level(0);
    auto* guidance = level.h.scene().FindObjectOfType<RouteGuidance>();
    ASSERT_NE(guidance, nullptr);
    eng::GameObject* hint = guidance->hintPanel.Get();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(level.h.StepUntil([&] { return hint->activeInHierarchy(); }, 2))
        << "the hint shows on the way to the terminal";
    eng::GameObject* box = level.entry().TerminalBox.Get();
    auto* terminal = box->GetComponent<FirstTerminal>();
    // An empty terminal keeps the cut-scene short; the hint has to give way to it all the same.
    terminal->_noOfPedestrians = 0;
    level.DriveInto(box->transform());
    ASSERT_TRUE(level.h.StepUntil([&] { return terminal->_isCutScenePlayed; }, 10));
    bool seenDuring = false;
    const bool handedBack = level.h.StepUntil(
        [&] {
            // Tested before the hint is sampled, because the hint may come back in the very frame
            // the bus is handed back.
            if (!box->activeSelf()) return true;  // handed back this frame
            seenDuring = seenDuring || hint->activeInHierarchy();
            return false;
        },
        10);
    ASSERT_TRUE(handedBack);
    EXPECT_FALSE(seenDuring) << "the hint stayed up over the cut-scene";
    EXPECT_TRUE(level.h.StepUntil([&] { return hint->activeInHierarchy(); }, 2))
        << "the hint never came back";
}

TEST(TerminalBoarding, FewerSpawnPointsThanPassengersStillGivesEachItsOwnPlace) {
    TerminalLevel level(0);
    auto* terminal = level.entry().TerminalBox->GetComponent<FirstTerminal>();
    terminal->_spawnPoints.resize(3);
    // Called directly, without driving in, since only the placing matters. With 3 points for 10
    // passengers, points have to be shared, and those who share one must still stand apart.
    terminal->SpawnPedestrians();
    ASSERT_EQ(terminal->_spawnnedPedestrians.size(), 10u);
    // Compares each pair once, 45 in all for ten passengers.
    for (size_t a = 0; a < 10; ++a)
        for (size_t b = a + 1; b < 10; ++b)
            EXPECT_GT(glm::distance(terminal->_spawnnedPedestrians[a]->transform()->position(),
                                    terminal->_spawnnedPedestrians[b]->transform()->position()),
                      0.5f)
                << a << " and " << b;
}

TEST(PedestriansDataContainer, HandsOutTemplatesInRotationAcrossTerminals) {
    test::Harness h;
    h.Load("Crowd", [](eng::Scene&) {});
    PedestriansDataContainer container;
    EXPECT_EQ(container.SpawnedPedestrian(nullptr), nullptr) << "no templates: nothing";
    FillPedestrianTemplates(container);
    ASSERT_EQ(container.allPedestrians.size(), 12u);
    // Ten calls use templates 0 to 9, so lastIndex names the template handed out last, not the
    // next one.
    for (int i = 0; i < 10; ++i) ASSERT_NE(container.SpawnedPedestrian(nullptr), nullptr);
    EXPECT_EQ(container.lastIndex, 9);
    eng::GameObject* next = container.SpawnedPedestrian(nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(container.lastIndex, 10) << "the next terminal goes on with template 10";
    EXPECT_EQ(next->name(), container.allPedestrians[10].name);
    container.SpawnedPedestrian(nullptr);
    container.SpawnedPedestrian(nullptr);
    // With 12 templates the twelfth call takes index 11 and the thirteenth wraps to 0.
    EXPECT_EQ(container.lastIndex, 0) << "and round again";
}

TEST(PassengerWalkToBus, AWaiterNotYetInLineDoesNotMoveAndAShortExitPathStillHasADoor) {
    test::Harness h;
    eng::GameObject* p = nullptr;
    eng::GameObject* exit = nullptr;
    // Builds just the named points the walker needs: a row point away from the origin, two exit
    // points at x = 1 and x = 2, and two end points at x = 6. The passenger starts at the origin,
    // so any move shows in its position.
    h.Load("Walk", [&](eng::Scene& s) {
        eng::GameObject* holder = s.CreateObject("Holder");
        s.CreateObject("RowPoint_0_F")->transform()->SetPosition({5, 0, 0});
        exit = s.CreateObject("BusStop2_WayPoints");
        s.CreateObject("Out 0", exit->transform())->transform()->SetPosition({1, 0, 0});
        s.CreateObject("Out 1", exit->transform())->transform()->SetPosition({2, 0, 0});
        eng::GameObject* ends = s.CreateObject("Terminal_Departure_Points_FromStop");
        s.CreateObject("End 0", ends->transform())->transform()->SetPosition({6, 0, 0});
        s.CreateObject("End 1", ends->transform())->transform()->SetPosition({6, 0, 3});
        p = s.CreateObject("Passenger", holder->transform());
        p->AddComponent<PassengerWalkToBus>();
    });
    auto* w = p->GetComponent<PassengerWalkToBus>();
    // Clears the line flag but leaves the state at StandInLine, so the flag alone must not set the
    // passenger walking.
    w->ShouldStayInLine = false;
    h.StepSeconds(1);
    EXPECT_EQ(p->transform()->position(), eng::Vec3(0)) << "not released to its row: it stays";
    EXPECT_EQ(w->TerminalPassengerState, TerminalPassengerState::StandInLine);
    // Leaving on a path of two exit points: the door is the second, not the end point.
    w->TerminalPassengerState = TerminalPassengerState::InsideBus;
    w->SetEnabled(false);
    w->LeaveTheBus(2.0f);
    // Two exit points plus one of the two end points.
    ASSERT_EQ(w->sitInBusNodes.size(), 3u);
    int crossedAtFrame = -1, frame = 0;
    float xWhenCrossed = 0;
    h.StepUntil(
        [&] {
            ++frame;
            // Keeps only the first frame in which the flag is seen, and the position in that
            // frame.
            if (w->HasCrossedTheDoor && crossedAtFrame < 0) {
                crossedAtFrame = frame;
                xWhenCrossed = p->transform()->position().x;
            }
            return !p->activeSelf();
        },
        10);
    EXPECT_FALSE(p->activeSelf()) << "gone at the end of its path";
    EXPECT_GT(crossedAtFrame, 0);
    // The tolerance tells the points apart: crossing at the first exit point would be off by about
    // 1, and at an end point by about 4.
    EXPECT_NEAR(xWhenCrossed, 2.0f, 0.55f) << "it crossed the door at the last exit point";
}

}  // namespace
