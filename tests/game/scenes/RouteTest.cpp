/*
 * Plays bus routes on the booted game: a level is loaded, the start button's click event is
 * invoked, and the bus is set down just behind a stop, so nobody has to drive there. Route brings
 * a career level to the point where the route controller runs. The StartScreen tests boot the game
 * themselves, to look at the moments before and after the button and at free ride, which runs no
 * route. The elapsed seconds and the stop event are statics, so tests that depend on them reset
 * the one and unsubscribe from the other.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/DataAssets.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/city/CityMap.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/BusStops.h"
#include "game/level/GameManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/PathRenderer.h"
#include "game/level/RouteData.h"
#include "game/level/StartLevel.h"
#include "game/level/TicketScreen.h"
#include "game/scenes/GameBoot.h"
#include "tests/support/Harness.h"

namespace {

int BusSpecificStuffCount() {
    return static_cast<int>(eng::FindObjectsOfType<BusSpecificStuff>().size());
}

/// A career level loaded and started as the start button would: the route controller enabled.
struct Route {
    test::Harness h;
    LevelsManager* lm = nullptr;
    // The catalogue is reset before StartLevel, which writes the chosen level into it; the other
    // way round the choice would be lost. The checks are EXPECTs because gtest's ASSERT macros
    // cannot stand in a constructor.
    explicit Route(int level) {
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        eng::DataAssets::Reset<LevelDataContainer>();
        StartLevel(h.engine(), LevelChoice::Career(level));
        h.Step();
        lm = LevelsManager::ins;
        EXPECT_FALSE(lm->enabled()) << "the route waits for the start button";
        eng::FindObjectOfType<TicketScreen>()->BTNstartLevel->onClick.Invoke();
        h.Step();
        EXPECT_TRUE(lm->enabled());
    }
    AllLevels& Entry() { return lm->Current(); }
    eng::Transform* Bus() { return lm->player.Get(); }
    /// Puts the bus a little behind the middle of a stop's bay, rolling to a stop in it as a
    /// driver pulls up.
    void RollInto(eng::Transform* stop) {
        // The bus starts 3 behind the stop and rolls at 1 for 2.5 seconds, so rolling alone would
        // leave it about 0.5 short. Finding it within 0.3 of the stop afterwards therefore means
        // that the game placed it there.
        Bus()->SetPositionAndRotation(
            stop->position() - stop->forward() * 3.0f + eng::Vec3(0, 0.2f, 0), stop->rotation());
        lm->busRb->SetVelocity(stop->forward() * 1.0f);
        h.StepSeconds(2.5);
    }
};

TEST(Route, StartsTheTimerShowsOnlyThePlayedLevelAndTargetsTheFirstStop) {
    Route r(2);
    EXPECT_EQ(r.lm->currentLevel, 2);
    for (size_t i = 0; i < r.lm->levels.size(); ++i)
        EXPECT_EQ(r.lm->levels[i]->activeSelf(), i == 2) << i;
    AllLevels& e = r.Entry();
    ASSERT_GE(e.busStops1.size(), 2u);
    // The first stop must be visible, parents included. For the others activeSelf shows that they
    // are switched off themselves and not just hidden by a parent.
    EXPECT_TRUE(e.busStops1[0]->gameObject()->activeInHierarchy());
    EXPECT_FALSE(e.busStops1[1]->gameObject()->activeSelf());
    EXPECT_FALSE(e.busStops2->gameObject()->activeSelf());
    EXPECT_TRUE(e.pedestriansParent[0]->activeSelf()) << "the group of the stop the bus heads for";
    EXPECT_FALSE(e.pedestriansParent[1]->activeSelf());
    EXPECT_EQ(r.lm->pathRenderer->target.Get(), e.busStops1[0]->transform());
    EXPECT_TRUE(r.lm->pathRenderer->drawPath);
    EXPECT_TRUE(r.lm->allowTimer);
    // Four pedestrians for each pick-up stop: three stops would give 12.
    EXPECT_EQ(e.TotalPedestriansInLevel(), 4 * static_cast<int>(e.busStops1.size()));
    EXPECT_EQ(e.pedestrianManager[0].pedestrianAnimator[1]->currentStateName(), "Text Only");
    EXPECT_EQ(e.pedestrianManager[0].pedestrianAnimator[0]->currentStateName(), "Idle_Generic");
}

TEST(Route, ArrivingAtAStopHoldsTheBusOpensTheDoorAndReactsOnce) {
    Route r(2);
    AllLevels& e = r.Entry();
    eng::Transform* stop = e.busStops1[0]->transform();
    int arrivals = 0;
    struct Counter {
        int* n;
        void Hit() { ++*n; }
    } counter{&arrivals};
    // The event is a static and the counter a local, so the counter is unsubscribed at the end of
    // the test, before it goes out of scope.
    LevelsManager::busStop1Trigger.Subscribe(&counter, &Counter::Hit);
    r.RollInto(stop);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(r.lm->busStopType, 1);
    EXPECT_TRUE(r.lm->busRb->isKinematic()) << "the bus is held at the stop";
    EXPECT_LT(glm::distance(r.Bus()->position(), stop->position()), 0.3f) << "placed at the stop";
    EXPECT_FALSE(r.lm->doorButton->gameObject()->activeSelf())
        << "pressed by the stop itself, then hidden";
    EXPECT_FALSE(r.lm->elementContainer->activeSelf());
    ASSERT_NE(BusSpecificStuff::Ins, nullptr);
    EXPECT_FALSE(BusSpecificStuff::Ins->enabled()) << "its visual wheels stop while it stands";
    EXPECT_TRUE(BusSpecificStuff::Ins->BusAnimator->IsInState("Open_Both_Door"));
    // Driving through it again does nothing.
    r.lm->busRb->SetKinematic(false);
    r.RollInto(stop);
    EXPECT_EQ(arrivals, 1);
    LevelsManager::busStop1Trigger.Unsubscribe(&counter, &Counter::Hit);
}

TEST(Route, MovingOnShowsTheNextStopAndFinallyTheDropOff) {
    Route r(2);
    AllLevels& e = r.Entry();
    const size_t stops = e.busStops1.size();
    for (size_t k = 0; k + 1 < stops; ++k) {
        // IsNextStop1or2 does more than answer: each true moves currentBusStop on by one, shows
        // that stop and points the path at it, so it is called once per move. With three stops it
        // returns true twice, for indices 1 and 2, then false; the drop-off appears and the index
        // stays 2.
        EXPECT_TRUE(r.lm->IsNextStop1or2());
        EXPECT_EQ(r.lm->currentBusStop, static_cast<int>(k + 1));
        EXPECT_TRUE(e.busStops1[k + 1]->gameObject()->activeSelf());
        EXPECT_EQ(r.lm->pathRenderer->target.Get(), e.busStops1[k + 1]->transform());
        r.lm->ActivateNextPedestriansParent();
        EXPECT_TRUE(e.pedestriansParent[k + 1]->activeSelf());
    }
    EXPECT_FALSE(r.lm->IsNextStop1or2()) << "after the last pick-up stop";
    EXPECT_EQ(r.lm->currentBusStop, static_cast<int>(stops - 1))
        << "stays on the last pick-up stop";
    EXPECT_TRUE(e.busStops2->gameObject()->activeSelf());
    EXPECT_EQ(r.lm->pathRenderer->target.Get(), e.busStops2->transform());
}

TEST(Route, OneStopRouteShowsTheDropOffOnArrivalAndSkippingRoutesGoStraightThere) {
    const auto& routes = CareerRoutes();
    // The levels are looked up in the route data, first match each, so no level number is fixed
    // here. -1 means that no such route was found and stops the test below.
    int oneStop = -1, skipping = -1;
    for (const auto& d : routes) {
        if (d.pickUpStops.size() == 1 && oneStop < 0) oneStop = d.level;
        if (d.SkipFirstStop && skipping < 0) skipping = d.level;
    }
    ASSERT_GE(oneStop, 0);
    ASSERT_GE(skipping, 0);
    {
        // The block ends this game before the next Route boots, as both are reached through
        // LevelsManager::ins.
        Route r(oneStop);
        AllLevels& e = r.Entry();
        EXPECT_FALSE(e.busStops2->gameObject()->activeSelf());
        r.RollInto(e.busStops1[0]->transform());
        // With a single pick-up there is no later stop to move on to, so the drop-off must appear
        // without a call to IsNextStop1or2.
        EXPECT_TRUE(e.busStops2->gameObject()->activeSelf()) << "shown as soon as the bus arrives";
    }
    {
        Route r(skipping);
        AllLevels& e = r.Entry();
        EXPECT_TRUE(e.busStops2->gameObject()->activeSelf());
        for (auto& s : e.busStops1) EXPECT_FALSE(s->gameObject()->activeInHierarchy());
        EXPECT_EQ(r.lm->pathRenderer->target.Get(), e.busStops2->transform());
        r.RollInto(e.busStops2->transform());
        EXPECT_EQ(r.lm->busStopType, 2);
        EXPECT_FALSE(r.lm->timerText->gameObject()->activeInHierarchy())
            << "the timer is hidden at the drop-off stop";
        EXPECT_FALSE(GameManager::ins->timer->activeSelf()) << "with its panel";
    }
}

TEST(Route, TimerCountsGameSecondsWhileAllowedAndShowsMinutesAndSeconds) {
    EXPECT_EQ(FormatTimer(0), "00:00");
    EXPECT_EQ(FormatTimer(65), "01:05");
    // Minutes do not roll over into hours: 3700 seconds read 61:40.
    EXPECT_EQ(FormatTimer(61 * 60 + 40), "61:40");
    Route r(1);
    LevelsManager::totalSecondsElapsed = 0;
    r.h.StepSeconds(0.5);
    EXPECT_EQ(r.lm->timerText->text, "00:00") << "00:00 for the first second";
    r.h.StepSeconds(5.1);
    EXPECT_EQ(LevelsManager::totalSecondsElapsed, 5);
    eng::Time::SetTimeScale(0);
    r.h.StepSeconds(3);
    EXPECT_EQ(LevelsManager::totalSecondsElapsed, 5) << "a paused game does not count";
    eng::Time::SetTimeScale(1);
    r.lm->allowTimer = false;
    r.h.StepSeconds(4);
    EXPECT_LE(LevelsManager::totalSecondsElapsed, 6)
        << "only the cycle already running adds its second";
    r.lm->allowTimer = true;
    // From 5, the two whole seconds in 2.1 reach 7; if the cycle left running above added its
    // second, the count is higher still.
    r.h.StepSeconds(2.1);
    EXPECT_GE(LevelsManager::totalSecondsElapsed, 7);
}

}  // namespace

namespace {

TEST(StartScreen, ShowsTheLevelAsTwoDigitsOutOfTwenty) {
    // The index counts from 0 and the label from 1, so 0 gives 01 and the last index, 19, gives
    // 20.
    struct Case {
        int index;
        const char* text;
    };
    for (const Case& c : {Case{0, "LVL 01/20"}, Case{9, "LVL 10/20"}, Case{19, "LVL 20/20"}})
        EXPECT_EQ(StartScreenLevelText(c.index), c.text);
}

TEST(StartScreen, TheStartButtonCreatesTheBusStartsTheRouteAndSetsTheRoadLook) {
    for (int level : {0, 3}) {
        SCOPED_TRACE(level);
        test::Harness h;
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        eng::DataAssets::Reset<LevelDataContainer>();
        StartLevel(h.engine(), LevelChoice::Career(level));
        h.Step(2);
        auto* ticket = eng::FindObjectOfType<TicketScreen>();
        ASSERT_NE(ticket, nullptr);
        EXPECT_TRUE(ticket->ticketSellingCanvas->activeSelf());
        EXPECT_EQ(ticket->levelText->text, StartScreenLevelText(level));
        EXPECT_EQ(eng::FindObject("Bus Body"), nullptr) << "no body before the start button";
        const auto& spawn = CareerRoutes()[static_cast<size_t>(level)].spawnPoint;
        // The root tagged Player already stands at the spawn point, though its body is created
        // only once the button is pressed.
        EXPECT_LT(
            glm::distance(eng::FindWithTag("Player")->transform()->position(), spawn.position),
            0.5f);

        ticket->BTNstartLevel->onClick.Invoke();
        h.Step(2);
        EXPECT_NE(BusSpecificStuffCount(), 0) << "the chosen bus body is in the root";
        EXPECT_TRUE(LevelsManager::ins->enabled());
        EXPECT_FALSE(ticket->ticketSellingCanvas->activeSelf());
        // Of the two levels tried, level 0 is the snowy one: there the road material must have a
        // main texture, and on level 3 it must have none.
        const bool snow = level == 0;
        EXPECT_EQ(ticket->roadMaterial->mainTexture != nullptr, snow);
        auto* cam = eng::FindWithTag("MainCamera")->GetComponent<eng::Camera>();
        if (!snow) {
            EXPECT_FLOAT_EQ(cam->farClipPlane, 350.0f);
        }
    }
}

TEST(StartScreen, FreeRideSetsUpAtOnceAndRunsNoRoute) {
    test::Harness h;
    BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
    // A career choice left over in the catalogue must not bring a route into free ride.
    eng::DataAssets::Reset<LevelDataContainer>().selectedLevel = 7;
    ASSERT_TRUE(StartLevel(h.engine(), LevelChoice::FreeRide()));
    h.Step(2);
    EXPECT_EQ(eng::FindObject("Ticket Screen"), nullptr) << "the start screen removes itself";
    EXPECT_NE(BusSpecificStuffCount(), 0);
    EXPECT_FALSE(LevelsManager::ins->enabled());
    const auto& start = CityMap::First().freeRideStart.position;
    EXPECT_LT(glm::distance(eng::FindWithTag("Player")->transform()->position(), start), 0.5f);
    LevelsManager::totalSecondsElapsed = 0;  // a static: it keeps the last play's count
    h.StepSeconds(3);
    EXPECT_EQ(LevelsManager::totalSecondsElapsed, 0);
}

}  // namespace
