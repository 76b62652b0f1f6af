/*
 * Plays career levels headless up to their stops and checks the stop sequence: the bus is frozen
 * and the camera, music and timer switched while passengers board or leave, then the route moves
 * on or the level completes. Each test builds its own scene, rolls the bus into a stop and steps
 * game time until a state shows, because boarding takes many seconds and its exact frame doesn't
 * matter. The order counts: a later stop can be reached only once the sequence at the one before
 * has released the bus. The checks read the game's singletons and components directly.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DataAssets.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundsData.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/BusStops.h"
#include "game/level/CutScene.h"
#include "game/level/GameManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/PathRenderer.h"
#include "game/level/PedestriansSitinBus.h"
#include "game/level/StartLevel.h"
#include "game/level/TicketScreen.h"
#include "game/scenes/GameBoot.h"
#include "packages/vehicle/VehicleController.h"
#include "tests/support/Harness.h"

namespace {

// Owns the engine through `h`; the two pointers belong to its scene and must not be used after the
// fixture is gone.
struct Stop {
    test::Harness h;
    LevelsManager* lm = nullptr;
    CutScene* cs = nullptr;
    // `level` counts from zero, so 4 is the fifth level. The level data is reset before StartLevel
    // so that no selection from an earlier test remains, and two frames run before the singletons
    // are read.
    explicit Stop(int level) {
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        eng::DataAssets::Reset<LevelDataContainer>();
        StartLevel(h.engine(), LevelChoice::Career(level), StartPress::Now);
        h.Step(2);
        lm = LevelsManager::ins;
        cs = eng::FindObjectOfType<CutScene>();
    }
    // Places the bus 3 m behind the stop along its forward axis and lets it roll in, so the
    // arrival comes from the running game and not from a direct call. For a stop at z = 10 facing
    // +z, the bus starts at z = 7. The bus must be free to move when this is called.
    void ArriveAt(eng::Transform* stop, int stopType) {
        eng::Transform* bus = lm->player.Get();
        // Pulling up in the stop's bay.
        bus->SetPositionAndRotation(
            stop->position() - stop->forward() * 3.0f + eng::Vec3(0, 0.2f, 0), stop->rotation());
        lm->busRb->SetVelocity(stop->forward() * 1.0f);
        // Returns as soon as the stop registers with the wanted type (1 for a pick-up, 2 for the
        // drop-off), or after 5 s; the callers' own checks then show a stop that did not register.
        h.StepUntil([&] { return lm->busStopType == stopType; }, 5);
    }
    // Looks only through the voices present at this moment, so ask soon after the clip should have
    // started. The gain is compared within 0.001 because it is a float.
    bool OneShot(const std::shared_ptr<eng::AudioClip>& clip, float gain) {
        for (const auto& v : eng::AudioSystem::Current()->Voices())
            if (v.oneShot && v.clip == clip && std::abs(v.gain - gain) < 1e-3f) return true;
        return false;
    }
};

TEST(StopCutScene, APickUpStopFreezesHidesAndPausesThenBoardsAndRestores) {
    Stop s(2);
    const CutSceneSoundData& sounds = eng::DataAssets::Get<SoundsData>()._cutSceneSoundData;
    AllLevels& e = s.lm->Current();
    s.ArriveAt(e.busStops1[0]->transform(), 1);
    s.h.StepSeconds(0.3);
    EXPECT_FALSE(s.lm->allowTimer) << "the timer pauses";
    EXPECT_FALSE(s.h.scene().Find("Gameplay Canvas")) << "the controls are hidden";
    EXPECT_EQ(s.lm->busRb->constraints(), eng::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(s.cs->player->canControl);
    EXPECT_TRUE(s.cs->_animationCam->activeSelf());
    EXPECT_FALSE(eng::FindWithTag("MainCamera")) << "the chase camera gives way to the stop camera";
    EXPECT_FALSE(AudioManager::ins->MusicAudioSource->isPlaying()) << "the music pauses";
    EXPECT_TRUE(s.OneShot(sounds.BusArrivingSound, 0.8f));
    EXPECT_TRUE(s.OneShot(sounds.PassengerChattingSound, 0.5f));

    // The camera's event starts the boarding and shows the bar full; it drains in 2.5 s whatever
    // boarding takes (four passengers sent 3 s apart take far longer).
    ASSERT_TRUE(s.h.StepUntil([&] { return s.cs->roundFillImageCanvas->activeSelf(); }, 5));
    // A copy of the list, still used below after the route has moved on to the next group.
    auto group = e.pedestrianManager[0].pedestrians;
    for (auto& p : group) EXPECT_NE(p->GetComponent<PedestriansSitinBus>(), nullptr);
    s.h.StepSeconds(2.3);
    // The bar's checks mean something only while boarding still runs, hence this guard before
    // each. The two waits straddle the 2.5 s: 2.3 s is just short of it, 2.3 + 0.3 = 2.6 s just
    // past.
    ASSERT_FALSE(s.cs->AreAllPassengersBoarded);
    EXPECT_GT(s.cs->roundFillImage->fillAmount(), 0.0f) << "not empty before 2.5 s";
    s.h.StepSeconds(0.3);
    ASSERT_FALSE(s.cs->AreAllPassengersBoarded);
    EXPECT_TRUE(s.cs->roundFillImageCanvas->activeSelf()) << "the bar stays while they board";
    EXPECT_FLOAT_EQ(s.cs->roundFillImage->fillAmount(), 0.0f);

    ASSERT_TRUE(s.h.StepUntil([&] { return s.lm->currentBusStop == 1; }, 60))
        << "boarding ends and the route moves on";
    for (int i = 0; i < 4; ++i) {
        auto* walker = group[static_cast<size_t>(i)]->GetComponent<PedestriansSitinBus>();
        EXPECT_EQ(walker->siblingIndex, i);
        // The route moves on only once the last of the group sits, the others before it.
        EXPECT_EQ(walker->passengarStatus, PassengarStatus::Boarded) << "passenger " << i;
        EXPECT_EQ(group[static_cast<size_t>(i)]->transform()->parent(),
                  BusSpecificStuff::Ins->seats[static_cast<size_t>(i)]->transform())
            << "passenger " << i << " sits on seat " << i;
        // An up vector with y above 0.99 allows a tilt of about 8 degrees at most.
        EXPECT_GT(group[static_cast<size_t>(i)]->transform()->up().y, 0.99f) << "upright";
    }
    // One more frame after the stop counter changes, before the restored state is read.
    s.h.Step();
    EXPECT_TRUE(s.lm->allowTimer);
    EXPECT_EQ(s.lm->busRb->constraints(), eng::RigidbodyConstraints::None);
    EXPECT_FALSE(s.lm->busRb->isKinematic());
    EXPECT_TRUE(s.cs->player->canControl);
    EXPECT_TRUE(eng::FindWithTag("MainCamera"));
    EXPECT_TRUE(AudioManager::ins->MusicAudioSource->isPlaying()) << "and plays on";
    EXPECT_TRUE(s.OneShot(sounds.FastenYourSeatBeltsSound, 1.0f));
    EXPECT_EQ(s.lm->pathRenderer->target.Get(), e.busStops1[1]->transform());
    EXPECT_TRUE(e.pedestriansParent[1]->activeSelf());
}

TEST(StopCutScene, TheDropOffLetsTheLastGroupOutAndCompletesTheLevel) {
    Stop s(1);  // one pick-up stop, then the drop-off
    AllLevels& e = s.lm->Current();
    s.ArriveAt(e.busStops1[0]->transform(), 1);
    ASSERT_TRUE(s.h.StepUntil([&] { return s.cs->AreAllPassengersBoarded; }, 60));
    // The stop holds the bus with its constraints, and boarding ends before they are lifted.
    // Without this wait the next ArriveAt would try to roll a bus that is still frozen.
    ASSERT_TRUE(s.h.StepUntil(
        [&] { return s.lm->busRb->constraints() == eng::RigidbodyConstraints::None; }, 30));
    ASSERT_TRUE(e.busStops2->gameObject()->activeSelf());
    eng::GameObject* timerPanel = GameManager::ins->timer.Get();
    ASSERT_NE(timerPanel, nullptr);
    EXPECT_TRUE(timerPanel->activeInHierarchy()) << "the timer shows on the way";
    s.ArriveAt(e.busStops2->transform(), 2);
    EXPECT_EQ(s.lm->busStopType, 2);
    EXPECT_TRUE(s.cs->IsStandingOnLastStop2);
    EXPECT_FALSE(timerPanel->activeSelf())
        << "the whole timer panel hides at the drop-off, not just its label";
    EXPECT_EQ(s.h.scene().Find("Timer"), nullptr);
    ASSERT_TRUE(s.h.StepUntil([&] { return GameManager::ins->Canvas[2]->activeSelf(); }, 40))
        << "the level completes";
    // The first of the group walked to the drop-off points; the others came out 3 s apart.
    eng::GameObject* first = e.pedestrianManager[0].pedestrians[0].Get();
    // Either end is accepted: the passenger is already hidden, or it stands within 3.05 m of the
    // first drop-off point. A hidden passenger's position is not looked at.
    EXPECT_TRUE(
        !first->activeInHierarchy() ||
        glm::distance(
            first->transform()->position(),
            eng::FindObject("RandomWayPoints_BusStop2")->transform()->GetChild(0)->position()) <=
            3.05f);
}

}  // namespace

namespace {

TEST(StopPassengers, TheGroupBoardsInTurnAndThePreviousOneWalksOffToItsDeparturePoints) {
    Stop s(2);  // two pick-up stops
    AllLevels& e = s.lm->Current();
    ASSERT_GE(e.busStops1.size(), 2u);
    s.ArriveAt(e.busStops1[0]->transform(), 1);
    // Boarding is complete as soon as passenger 3 sits.
    auto group0 = e.pedestrianManager[0].pedestrians;
    ASSERT_TRUE(s.h.StepUntil([&] { return s.cs->AreAllPassengersBoarded; }, 60));
    auto* fourth = group0[3]->GetComponent<PedestriansSitinBus>();
    EXPECT_EQ(fourth->passengarStatus, PassengarStatus::Boarded);
    EXPECT_FLOAT_EQ(fourth->speed, 2.0f) << "boarding pace";
    // The bus must be released before it can be rolled to the second stop.
    ASSERT_TRUE(s.h.StepUntil(
        [&] { return s.lm->busRb->constraints() == eng::RigidbodyConstraints::None; }, 30));
    // At the next stop the first group leaves at 2.5, even ones to point 0, odd ones to point 1.
    s.ArriveAt(e.busStops1[1]->transform(), 1);
    eng::Transform* away = eng::FindObject("RandomDepartureWayPoints1")->transform();
    // Passengers are taken in the order they come out, so each wait covers only the gap to the
    // next one. `i % 2` sends 0 and 2 to the first point, 1 and 3 to the second.
    for (int i = 0; i < 4; ++i) {
        auto* walker = group0[static_cast<size_t>(i)]->GetComponent<PedestriansSitinBus>();
        // Each one comes out 2 s after the one before (shown, then walking).
        ASSERT_TRUE(s.h.StepUntil([&] { return walker->isActiveAndEnabled(); }, 10)) << i;
        EXPECT_FLOAT_EQ(walker->speed, 2.5f);
        // The last node of the walker's path is its destination.
        EXPECT_EQ(walker->nodes.back().Get(), away->GetChild(i % 2)) << "passenger " << i;
        EXPECT_EQ(group0[static_cast<size_t>(i)]->transform()->parent(),
                  e.pedestriansParent[0]->transform())
            << "out of its seat, back with its group";
    }
}

TEST(StopPassengers, LevelFiveTakesItsDropOffPointsFromTheLevelControllerOthersByName) {
    // The level controller is pointed at points of its own, apart from the level's drop-off
    // points found by name, so the two ways of choosing them give different points.
    for (const int level : {4, 1}) {
        // Index 4 is the special case and 1 stands for the ordinary levels. Each turn starts a
        // fresh scene, and the trace names the index in a failure.
        SCOPED_TRACE(level);
        Stop s(level);
        eng::Transform* own = nullptr;
        s.h.Build([&](eng::Scene& scene) {
            own = scene.CreateObject("Controller Drop-off Points")->transform();
            for (int i = 0; i < 2; ++i)
                scene.CreateObject("Point " + std::to_string(i))
                    ->transform()
                    ->SetParent(own, false);
        });
        // Set before the bus arrives, so that it is in place when the walkers take their points.
        GameManager::ins->RandomWayPoints_BusStop2 = own;
        eng::Transform* byName = s.lm->levels[static_cast<size_t>(level)]->transform()->Find(
            "Drop-off Stop/RandomWayPoints_BusStop2");
        ASSERT_NE(byName, nullptr);
        AllLevels& e = s.lm->Current();
        s.ArriveAt(e.busStops1[0]->transform(), 1);
        ASSERT_TRUE(s.h.StepUntil([&] { return s.cs->AreAllPassengersBoarded; }, 60));
        for (auto& p : e.pedestrianManager[0].pedestrians) {
            auto* walker = p->GetComponent<PedestriansSitinBus>();
            // Both sets hold two points, so the size can't tell them apart; the parent compared
            // below does.
            ASSERT_EQ(walker->busStop2RandomPoints.size(), 2u);
            EXPECT_EQ(walker->busStop2RandomPoints[0]->parent(), level == 4 ? own : byName);
        }
    }
}

TEST(StopPassengers, AHiddenWatchedPassengerStillCompletesTheLevel) {
    Stop s(1);
    AllLevels& e = s.lm->Current();
    s.ArriveAt(e.busStops1[0]->transform(), 1);
    ASSERT_TRUE(s.h.StepUntil([&] { return s.cs->AreAllPassengersBoarded; }, 60));
    ASSERT_TRUE(s.h.StepUntil(
        [&] { return s.lm->busRb->constraints() == eng::RigidbodyConstraints::None; }, 30));
    ASSERT_TRUE(e.busStops2->gameObject()->activeSelf());
    s.ArriveAt(e.busStops2->transform(), 2);
    auto* first = e.pedestrianManager[0].pedestrians[0]->GetComponent<PedestriansSitinBus>();
    ASSERT_NE(first, nullptr);
    // Waits until the passenger is out and its walker runs, so that it is hidden during its walk
    // and not while still seated.
    ASSERT_TRUE(s.h.StepUntil([&] { return first->isActiveAndEnabled(); }, 20));
    e.pedestrianManager[0].pedestrians[0]->SetActive(false);
    // Two frames are far too few for the rest of the group to come out and walk away, so
    // completion here follows from the hiding itself.
    s.h.Step(2);
    EXPECT_TRUE(GameManager::ins->Canvas[2]->activeSelf());
}

}  // namespace
