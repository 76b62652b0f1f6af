// The level intros in the real gameplay scene, started as a player starts a level (intro on).
#include <gtest/gtest.h>

#include "engine/core/DataAssets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/CameraTrackCart.h"
#include "game/level/IntroSetup.h"
#include "game/level/Level2CutSceneManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/NewCutScenesSpawnner.h"
#include "game/level/ParkCutScene.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "packages/vehicle/SelfDrive.h"
#include "tests/support/Harness.h"
#include "tests/support/UiDriver.h"

namespace {

// Puts a player inside a career level with its intro running, or already driving when the intro is
// off. Member order matters: ui is built from h, and the catalogue is reset before the constructor
// body boots the game, so a test doesn't inherit level data from the one before. The frames
// stepped before and after the tap let the scene react before a test looks at it.
struct Started {
    test::Harness h;
    test::UiDriver ui{h};
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();

    explicit Started(int level, bool intro = true) {
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        LevelChoice choice = LevelChoice::Career(level);
        choice.intro = intro;
        StartLevel(h.engine(), choice);
        h.Step(2);
        EXPECT_TRUE(ui.Tap("Start Button"));
        h.Step(2);
    }
    // A missing object and a hidden one both read as not shown, and so does an object under an
    // inactive parent. Checks that something has gone therefore hold whether it was destroyed or
    // just switched off.
    bool Shown(const char* name) {
        eng::GameObject* go = h.scene().Find(name, true);
        return go && go->activeInHierarchy();
    }
    /// The player's view: the HUD and the chase camera are back, the skip button gone.
    void ExpectHandedBack() {
        EXPECT_TRUE(Shown("HUD"));
        EXPECT_TRUE(Shown("Guidance Canvas"));
        EXPECT_TRUE(Shown("Main Camera"));
        EXPECT_FALSE(Shown("Skip Button"));
    }
    // Null means that no camera flight was found; the skip and level 0 tests rely on that.
    Level2CutSceneManager* Flight() { return h.scene().FindObjectOfType<Level2CutSceneManager>(); }
};

class IntroFlights : public ::testing::TestWithParam<int> {};

TEST_P(IntroFlights, FlyTheVillageTrackWhereTheLevelStartsInTheVillageElseTheCity) {
    const int level = GetParam();
    Started s(level);
    // The expected track comes from the level's own record, so moving a level between village and
    // city data needs no change here.
    const bool village = s.catalogue.SelectedRecord().startingInVillage;
    Level2CutSceneManager* flight = s.Flight();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(s.Shown("Village Cut Scene"), village);
    EXPECT_EQ(s.Shown("City Cut Scene"), !village);
    EXPECT_EQ(flight->_activeTrackCart.Get(),
              village ? flight->_villageTrackCart.Get() : flight->_cityTrackCart.Get());
    EXPECT_FALSE(s.Shown("HUD")) << "the screens hide while the intro flies";
    EXPECT_FALSE(s.Shown("Guidance Canvas"));
    EXPECT_FALSE(s.Shown("Main Camera"));
    EXPECT_TRUE(s.Shown("Skip Button"));

    // It ends 5 m before the end of its track, then waits its end delay (1 s) before handing back.
    const CameraTrackCart* cart = flight->_activeTrackCart.Get();
    // The 20 is a time limit in seconds, so a cart that never arrives fails the test instead of
    // hanging it.
    ASSERT_TRUE(s.h.StepUntil([&] { return flight->_pathCompeleted; }, 20));
    EXPECT_GE(cart->position(), flight->_maxLength - 5);
    // The end is noticed on a frame, so the cart may overshoot the mark by one frame's travel,
    // taken as at most 0.05 s. At a speed of 20 that allows just under 1 m.
    EXPECT_LT(cart->position(), flight->_maxLength - 5 + cart->speed * 0.05f);
    // 0.9 s and then 0.2 s more put one check on each side of the 1 s delay, with 0.1 s to spare
    // both times.
    s.h.StepSeconds(0.9);
    EXPECT_FALSE(s.Shown("HUD")) << "still within the end delay";
    s.h.StepSeconds(0.2);
    s.ExpectHandedBack();
    EXPECT_FALSE(s.Shown("Level2 Cut Scene"));
}

// The generator names the cases level1, level4 and level11; GoogleTest accepts only letters,
// digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(Levels, IntroFlights, ::testing::Values(1, 4, 11),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

TEST(Intros, TheSkipButtonEndsTheFlightAndHandsTheViewBack) {
    Started s(2);
    ASSERT_TRUE(s.Shown("Skip Button"));
    ASSERT_TRUE(s.ui.Tap("Skip Button"));
    s.h.Step();
    s.ExpectHandedBack();
    EXPECT_EQ(s.Flight(), nullptr) << "the intro went with its manager";
    // Stepping on for 8 s would expose anything left over from the cut-short flight that changes
    // the view later.
    s.h.StepSeconds(8);
    s.ExpectHandedBack();
}

TEST(Intros, ALevelStartedWithoutItsIntroPlaysAtOnce) {
    Started s(2, false);
    s.ExpectHandedBack();
    EXPECT_EQ(s.Flight(), nullptr);
}

// Drives the spawner alone in a bare scene, first with a level whose slot is empty and then with
// one whose slot is filled, so both branches run on the same object.
TEST(Intros, ALevelWithoutAnIntroShowsTheCameraAndScreensAtOnceAndNoSkipButton) {
    test::Harness h;
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();
    NewCutScenesSpawnner* spawner = nullptr;
    eng::GameObject *cam = nullptr, *canvas = nullptr, *skip = nullptr;
    h.Build([&](eng::Scene& sc) {
        spawner = sc.CreateObject("Spawnner")->AddComponent<NewCutScenesSpawnner>();
        spawner->_chaseCamera = cam = sc.CreateObject("Chase Camera");
        spawner->_allCanvas = canvas = sc.CreateObject("Canvas");
        spawner->_skipButtonCanvas = skip = sc.CreateObject("Skip Canvas");
        // Four slots keep level 3 inside the list while leaving its template empty; only slot 1
        // gets something to spawn.
        spawner->_cutScenes.resize(4);
        spawner->_cutScenes[1] =
            eng::Template{"Intro", [](eng::Scene& x) { return x.CreateObject("Level 1 Intro"); }};
    });
    catalogue.selectedLevel = 3;
    spawner->SpawnRespectiveCutScene(catalogue);
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FALSE(skip->activeSelf());
    EXPECT_EQ(spawner->transform()->childCount(), 0);
    catalogue.selectedLevel = 1;
    spawner->SpawnRespectiveCutScene(catalogue);
    EXPECT_FALSE(cam->activeSelf());
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_TRUE(skip->activeSelf());
    // The intro is spawned as a child of the spawner. That is why switching the spawner off in
    // BTNSkip also takes the intro off the screen.
    ASSERT_EQ(spawner->transform()->childCount(), 1);
    EXPECT_EQ(spawner->transform()->GetChild(0)->gameObject()->name(), "Level 1 Intro");
    spawner->BTNSkip();
    EXPECT_TRUE(cam->activeSelf()) << "the skip button brings them back";
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FALSE(skip->activeSelf());
    EXPECT_FALSE(spawner->gameObject()->activeSelf());
}

// The flight is instantiated directly because a level 0 started in the normal way has none. One
// frame must be enough for its root to switch itself off.
TEST(Intros, Level0NeverReachesTheCameraFlight) {
    test::Harness h;
    eng::DataAssets::Reset<LevelDataContainer>().selectedLevel = 0;
    eng::GameObject* root = nullptr;
    h.Build([&](eng::Scene& s) {
        root = s.Instantiate(IntroFlight(0, eng::Vec3(0), eng::Quat(1, 0, 0, 0)));
    });
    h.Step();
    EXPECT_FALSE(root->activeSelf()) << "its parent goes at once";
}

TEST(Intros, AFlightWhoseTrackIsShorterThanItsSetLengthStillEnds) {
    test::Harness h;
    eng::DataAssets::Reset<LevelDataContainer>().selectedLevel = 5;
    eng::GameObject* root = nullptr;
    Level2CutSceneManager* flight = nullptr;
    h.Build([&](eng::Scene& s) {
        root = s.Instantiate(IntroFlight(5, eng::Vec3(0), eng::Quat(1, 0, 0, 0)));
        flight = root->GetComponentInChildren<Level2CutSceneManager>();
        // With the length at 10000 the usual mark, 5 m before the end, lies at 9995, which the
        // cart can't reach. The flight has to end on running out of track instead.
        flight->_cityMaxLength = 10000;  // far beyond the cart's track
    });
    // The root is switched off rather than destroyed, so the flight below it can still be read
    // afterwards.
    ASSERT_TRUE(h.StepUntil([&] { return !root->activeSelf(); }, 20));
    EXPECT_TRUE(flight->_pathCompeleted);
}

// The SelfDrive component on the bus marks who is driving: present during the intro, gone once the
// player has control. The checks at 6.5 s and 7.5 s bracket the moment of the change.
TEST(Intros, Level0DrivesItselfThenHandsTheBusBack) {
    Started s(0);
    eng::GameObject* bus = s.h.scene().FindWithTag("Player");
    const eng::Vec3 start = bus->transform()->position();
    EXPECT_NE(bus->GetComponent<pkg::vehicle::SelfDrive>(), nullptr);
    EXPECT_FALSE(s.Shown("HUD"));
    EXPECT_TRUE(s.Shown("Skip Button"));
    EXPECT_EQ(s.Flight(), nullptr) << "level 0 has no camera flight";
    s.h.StepSeconds(6.5);
    EXPECT_GT(glm::distance(bus->transform()->position(), start), 15) << "it drove itself";
    EXPECT_FALSE(s.Shown("HUD"));
    s.h.StepSeconds(1);
    EXPECT_EQ(bus->GetComponent<pkg::vehicle::SelfDrive>(), nullptr);
    s.ExpectHandedBack();
    // This lookup needs the chase camera to be active again, since a search by tag doesn't find it
    // while it is switched off.
    EXPECT_FLOAT_EQ(
        s.h.scene().FindWithTag("MainCamera")->GetComponent<eng::Camera>()->farClipPlane, 350);
}

TEST(Intros, SkippingLevel0sIntroHandsTheBusBackAtOnce) {
    Started s(0);
    s.h.Step();
    ASSERT_TRUE(s.ui.Tap("Skip Button"));
    s.h.Step();
    // A skip must remove SelfDrive as well as restore the view, or the bus would go on steering
    // itself under the player.
    EXPECT_EQ(s.h.scene().FindWithTag("Player")->GetComponent<pkg::vehicle::SelfDrive>(), nullptr);
    s.ExpectHandedBack();
    EXPECT_FALSE(s.Shown("Level0 Intro"));
}

TEST(Intros, TheParkCutSceneEndsTheRouteControlAndHoldsTheBusUntilItEnds) {
    Started s(1, false);
    eng::GameObject* bus = s.h.scene().FindWithTag("Player");
    auto* rb = bus->GetComponent<eng::Rigidbody>();
    // Taken now because LevelsManager::ins becomes null once the cut scene ends the route control.
    eng::GameObject* route = LevelsManager::ins->gameObject();
    ParkTimeline* timeline = nullptr;
    s.h.Build([&](eng::Scene& sc) {
        eng::GameObject* tl = sc.CreateObject("Park Timeline");
        timeline = tl->AddComponent<ParkTimeline>();
        timeline->bus = bus->transform();
        timeline->rb = rb;
        timeline->chaseCamera = sc.FindWithTag("MainCamera");
        timeline->screens = sc.Find("Gameplay Canvas");
        // As a child of the timeline object, the camera goes on and off together with it.
        eng::GameObject* cam = sc.CreateObject("Park Camera", tl->transform());
        cam->AddComponent<eng::Camera>();
        timeline->orbitCamera = cam->transform();
        // Switched off only after its fields are wired, so that entering the trigger is what
        // starts it.
        tl->SetActive(false);
        eng::GameObject* trigger = sc.CreateObject("Park Trigger");
        trigger->transform()->SetPosition(bus->transform()->position() + eng::Vec3(0, 0, 30));
        auto* box = trigger->AddComponent<eng::BoxCollider>();
        box->SetTrigger(true);
        // The box reaches 4 m either way along x and z, so with the trigger 30 m ahead the bus
        // starts well outside it.
        box->SetSize({8, 4, 8});
        auto* park = trigger->AddComponent<ParkCutScene>();
        park->levelManager = route;
        park->timeLineParent = tl;
        park->rb = rb;
    });
    // Moves the bus to the trigger's position, half a metre up and within the box's 2 m half
    // height. The steps that follow let physics report the entry.
    bus->transform()->SetPosition(bus->transform()->position() + eng::Vec3(0, 0.5f, 30));
    s.h.StepSeconds(0.2);
    EXPECT_TRUE(timeline->gameObject()->activeSelf());
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(LevelsManager::ins, nullptr) << "the route control ended";
    EXPECT_FALSE(s.Shown("HUD"));
    // The timeline began within the 0.2 s already stepped, so a full duration more is sure to pass
    // its end.
    s.h.StepSeconds(timeline->duration);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FALSE(timeline->gameObject()->activeSelf());
    EXPECT_TRUE(s.Shown("HUD"));
}

}  // namespace

namespace {

// Uses the trigger and cut scene that free ride places itself, where the test before wires up its
// own, so this one also covers their placement and links.
TEST(Intros, FreeRidesParkCutSceneCirclesTheParkedBusOnceAndHandsItBack) {
    test::Harness h;
    eng::DataAssets::Reset<LevelDataContainer>();
    BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
    StartLevel(h.engine(), LevelChoice::FreeRide());
    h.Step(3);
    eng::GameObject* trigger = h.scene().Find("Park Trigger");
    ASSERT_NE(trigger, nullptr);
    eng::GameObject* bus = h.scene().FindWithTag("Player");
    auto* rb = bus->GetComponent<eng::Rigidbody>();
    bus->transform()->SetPosition(trigger->transform()->position() + eng::Vec3(0, 0.6f, 0));
    h.StepSeconds(0.2);
    // Looked up only after the bus has entered the trigger, when the cut scene should be running.
    eng::GameObject* scene = h.scene().Find("Park Cut Scene");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(rb->isKinematic()) << "held while the camera circles";
    EXPECT_FALSE(h.scene().FindWithTag("MainCamera")) << "the chase camera gives way";
    EXPECT_EQ(LevelsManager::ins, nullptr) << "the route control ended";
    h.StepSeconds(6.5);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FALSE(scene->activeSelf());
    EXPECT_NE(h.scene().FindWithTag("MainCamera"), nullptr);
    EXPECT_FALSE(trigger->activeSelf()) << "once a drive";
}

}  // namespace
