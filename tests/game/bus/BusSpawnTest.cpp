/*
 * Runs the player bus through spawning, lights, the first-person view, visual wheels and driving,
 * mostly on the BusRig fixture. The rig either spawns the bus when its scene is built or leaves
 * BusSpawn to the test, which can then edit the record and preferences first. Calls on the spawn
 * manager change lamps, cameras, hands and glass, and the tests read these objects back directly.
 * Tests that depend on physics or animation step the harness between the action and the check. The
 * last test boots the real game and reaches the same manager through its HUD buttons.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "game/bus/IndicatorBlink.h"
#include "game/bus/WheelRotationSync.h"
#include "game/core/LevelDataContainer.h"
#include "game/core/PrefKeys.h"
#include "game/level/GameManager.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "tests/game/bus/BusFixture.h"
#include "tests/support/UiDriver.h"

namespace {

void ExpectNear(eng::Vec3 a, eng::Vec3 b, const char* what) {
    // The limit applies to the distance between the vectors, not to each component, and a failure
    // prints both of them.
    EXPECT_LT(glm::distance(a, b), 1e-4f) << what << ": " << a.x << " " << a.y << " " << a.z
                                          << " vs " << b.x << " " << b.y << " " << b.z;
}

bool Active(const eng::Ref<eng::Transform>& t) {
    // A null reference counts as inactive, and so does a lamp whose own object is on but whose
    // parent is off.
    return t && t->gameObject()->activeInHierarchy();
}

// The defaulted comparison lets a test state all four switches in one line, so an unexpected
// change on the other side fails too.
struct Indicators {
    bool leftLight, leftFlare, rightLight, rightFlare;
    bool operator==(const Indicators&) const = default;
};
Indicators Read(const BusSpawnManager& m) {
    return {m._leftIndicator.Light->enabled(), m._leftIndicator.flare->enabled(),
            m._rightIndicator.Light->enabled(), m._rightIndicator.flare->enabled()};
}

TEST(BusSpawn, FitsTheRootToTheChosenBusAndSeatsTheChosenDriver) {
    // Spawning is held back here because the record and the driver preference must be changed
    // before BusSpawn reads them.
    test::BusRig rig(3, false);
    rig.h.prefs().SetInt(keys::selectedDriver, 2);
    BusData& record = rig.buses.buses[3];
    // The scale differs on all three axes, so a swapped or uniform scale would show up in the
    // comparison below.
    record.scaleAdjustMent = {1.1f, 0.9f, 1.05f};
    record.scaleAdjustment = {5, 5, 5};  // the garage's field, a letter apart: not the driver's
    record.positionOffSet = {0, 0.05f, 0.1f};
    // The root turned, so world and local values differ.
    rig.root->transform()->SetRotation(eng::math::Euler(0, 30, 0));
    rig.m->BusSpawn();

    BusSpecificStuff* stuff = rig.body();
    ASSERT_NE(stuff, nullptr);
    eng::GameObject* body = stuff->gameObject();
    // The body hangs under the root, so its offset is checked as a local position; the root's 30
    // degree turn would make a world offset differ from it.
    EXPECT_EQ(body->transform()->parent(), rig.root->transform());
    ExpectNear(body->transform()->localPosition(), record.positionOffSet, "body offset");
    EXPECT_EQ(stuff->wheels.size(), 6u) << "the coach";
    // Both colliders take the same box from the record and differ only in the trigger flag: the
    // solid one collides, the other detects overlaps.
    for (eng::BoxCollider* box : {rig.m->_mainCollider.Get(), rig.m->_triggerCollider.Get()}) {
        ASSERT_NE(box, nullptr);
        ExpectNear(box->size(), record.boxSize, "box size");
        ExpectNear(box->center(), record.boxCenter, "box centre");
    }
    EXPECT_FALSE(rig.m->_mainCollider->isTrigger());
    EXPECT_TRUE(rig.m->_triggerCollider->isTrigger());

    eng::GameObject* driver = rig.m->_selectedDriverModel.Get();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->transform()->parent(), body->transform());
    // The driver is a child of the body, not of the root, so the seat position and the scale are
    // values in the body's space.
    ExpectNear(driver->transform()->localPosition(), record.drivingSeatPos, "driver seat");
    ExpectNear(driver->transform()->localScale(), record.scaleAdjustMent, "driver scale");
    EXPECT_LT(eng::math::Angle(driver->transform()->rotation(), body->transform()->rotation()),
              0.1f);
    // The animator needs frames to leave its starting state, so the pose is checked after two
    // steps and not straight after spawning.
    rig.h.Step(2);
    EXPECT_TRUE(driver->GetComponent<eng::Animator>()->IsInState("Sit"));

    ExpectNear(rig.m->_hoodCamPos->localPosition(), record.busLightPositions.HoodCameraPos,
               "hood camera");
    EXPECT_TRUE(rig.m->_hoodCamPos->gameObject()->activeSelf());
    // The controller must hold this body's own wheel, found by name as a direct child.
    EXPECT_EQ(rig.controller()->steeringWheel.Get(), body->transform()->Find("Steering_Wheel"));
    const BusLightPositions& p = record.busLightPositions;
    ExpectNear(rig.m->frontLight1->localPosition(), p.FrontLightPos, "front light 1");
    ExpectNear(rig.m->frontLight2->localPosition(), p.FrontLightPos2, "front light 2");
    // The record has one position per side for the rear lamps, so the back light and the brake
    // light of a side must land on the same point.
    ExpectNear(rig.m->backLight1->localPosition(), p.BreakLightPos1, "back light 1");
    ExpectNear(rig.m->breakLight1->localPosition(), p.BreakLightPos1, "brake light 1");
    ExpectNear(rig.m->backLight2->localPosition(), p.BreakLightPos2, "back light 2");
    ExpectNear(rig.m->breakLight2->localPosition(), p.BreakLightPos2, "brake light 2");
    EXPECT_FALSE(Active(rig.m->frontLight1)) << "levels start with the head lights off";
    EXPECT_FALSE(Active(rig.m->frontLight2));
    EXPECT_EQ(stuff->GlassMaterial->color, rig.m->_busGlassSettings.OutsideGlass);

    // The coach drives as its record says.
    EXPECT_FLOAT_EQ(rig.controller()->body()->mass(), record.tuning.mass);
    EXPECT_FLOAT_EQ(rig.controller()->maxSpeedKmh, record.tuning.topSpeedKmh);
    EXPECT_FLOAT_EQ(rig.controller()->maxSteerAngle, record.tuning.maxSteerAngle);
    // The engine torque is compared with the package's own CityBus preset, as a lower bound and
    // not as an exact figure.
    EXPECT_GT(rig.controller()->gearbox.maxEngineTorque,
              pkg::vehicle::CityBus().gearbox.maxEngineTorque)
        << "more torque than the starter bus";
    // Comparing the whole list also checks the order, bus before driver, and that spawning logged
    // nothing else.
    EXPECT_EQ(rig.events.events,
              (std::vector<std::string>{"Player_is_Using_Bus_3", "Player_is_Using_Driver_2"}));
}

TEST(BusSpawn, CamSettingsPutsTheRecordsDistanceAndHeightOnTheChaseCamera) {
    for (int bus : {0, 4}) {
        test::BusRig rig(bus);
        auto* chase = rig.m->_chaseCamera.Get();
        ASSERT_NE(chase, nullptr);
        // Both values are overwritten first, so a pass shows that CamSettings wrote them and not
        // that they were left over from spawning.
        chase->distance = chase->height = 1;
        rig.m->CamSettings(chase);
        EXPECT_FLOAT_EQ(chase->distance, rig.record().camSettings.CamDistance);
        EXPECT_FLOAT_EQ(chase->height, rig.record().camSettings.CamHeight);
    }
}

TEST(BusSpawn, AManagerWithoutItsReferencesSkipsEveryStep) {
    test::Harness h;
    BusSpawnManager* m = nullptr;
    // The component sits alone on an object, with none of the references that the player bus
    // builder provides.
    h.Build([&](eng::Scene& s) { m = s.CreateObject("Bare")->AddComponent<BusSpawnManager>(); });
    m->BusSpawn();
    m->CamSettings(nullptr);
    m->BTNToggleHeadLights();
    m->BTNToggleONIndicatorleft();
    m->ToggleHazardLights();
    m->BTNToggleHands();
    m->FPPCutSceneStart();
    m->FPPCutSceneEnd();
    // The two mode flags still flip when there is nothing to switch, because each toggle was
    // pressed once; the cut-scene calls leave the view flag as it was.
    EXPECT_TRUE(m->UsingFirstPersonCam);
    EXPECT_TRUE(m->_isDoubleIndicatorOn);
    // With the catalogue but no root, nothing is created either.
    m->_busSelection = &eng::DataAssets::Reset<BusSelection>();
    // Counting objects on both sides of the call shows that a missing root stops the spawn before
    // a body or driver is created, so no orphan is left in the scene.
    const size_t before = h.scene().objectCount();
    m->BusSpawn();
    EXPECT_EQ(h.scene().objectCount(), before);
}

TEST(BusLights, HeadLightButtonFlipsBothFromTheFirstOnesState) {
    test::BusRig rig;
    rig.h.Step();
    rig.m->BTNToggleHeadLights();
    EXPECT_TRUE(Active(rig.m->frontLight1))
        << "they start off, so the first press switches them on";
    EXPECT_TRUE(Active(rig.m->frontLight2));
    EXPECT_TRUE(rig.m->frontLight1->gameObject()->GetComponent<eng::Light>()->isActiveAndEnabled());
    // Out of step, both follow the first one.
    rig.m->frontLight2->gameObject()->SetActive(false);
    // The first lamp is on and the second off at this point. Flipping each by itself would leave
    // them opposite, whereas following the first turns both off.
    rig.m->BTNToggleHeadLights();
    EXPECT_FALSE(Active(rig.m->frontLight1));
    EXPECT_FALSE(Active(rig.m->frontLight2));
}

TEST(BusLights, IndicatorsToggleTheirSideAndHazardsOverrideThem) {
    test::BusRig rig;
    BusSpawnManager& m = *rig.m;
    EXPECT_EQ(Read(m), (Indicators{false, false, false, false}));
    m.BTNToggleONIndicatorleft();
    EXPECT_EQ(Read(m), (Indicators{true, true, false, false}));
    // The left side is on from the step before. Switching the right on and pressing left again
    // leaves only the right lit, which shows that one side does not cancel the other.
    m.BTNToggleONIndicatorRight();
    m.BTNToggleONIndicatorleft();
    EXPECT_EQ(Read(m), (Indicators{false, false, true, true}));
    // Light and flare follow the light: an out-of-step flare is put right.
    m._rightIndicator.flare->SetEnabled(false);
    m.BTNToggleONIndicatorRight();
    EXPECT_EQ(Read(m), (Indicators{false, false, false, false}));

    m.ToggleHazardLights();
    EXPECT_TRUE(m._isDoubleIndicatorOn);
    EXPECT_EQ(Read(m), (Indicators{true, true, true, true}));
    m.BTNToggleONIndicatorleft();
    m.BTNToggleONIndicatorRight();
    EXPECT_EQ(Read(m), (Indicators{true, true, true, true}))
        << "single indicators do nothing under hazards";
    // Only the override flag is cleared by this press. The lamps stay lit, but the single buttons
    // work again, which is why the next press on the left turns just the left side off.
    m.ToggleHazardLights();
    EXPECT_FALSE(m._isDoubleIndicatorOn);
    EXPECT_EQ(Read(m), (Indicators{true, true, true, true}))
        << "the second press leaves all four on";
    m.BTNToggleONIndicatorleft();
    EXPECT_EQ(Read(m), (Indicators{false, false, true, true}));
}

TEST(BusLights, ASwitchedOnIndicatorBlinksWithoutSwitchingOff) {
    test::BusRig rig;
    rig.m->BTNToggleONIndicatorRight();
    auto* blink = rig.m->_rightIndicator.Light->gameObject()->GetComponent<IndicatorBlink>();
    ASSERT_NE(blink, nullptr);
    const auto& lamp = rig.m->_rightIndicator.flare->material;
    // The blink component recolours the same material instance that the flare draws with. If the
    // two sides shared that material, one blinking side would colour the other as well.
    EXPECT_EQ(lamp, blink->lamp);
    EXPECT_NE(lamp, rig.m->_leftIndicator.flare->material) << "each side blinks on its own";
    bool sawLit = false, sawDark = false;
    // Sixty steps make up the one second that the final check speaks of, long enough to see both
    // phases.
    for (int i = 0; i < 60; ++i) {
        rig.h.Step();
        const bool lit = lamp->color == blink->lit;
        EXPECT_EQ(lit, blink->LitNow());
        // The blink is carried by lamp colour and light intensity, while the enabled flags stay
        // true. Those flags are what the indicator tests read as on or off, so a dark phase must
        // not look like a switched-off indicator.
        EXPECT_EQ(rig.m->_rightIndicator.Light->intensity > 0, lit);
        sawLit = sawLit || lit;
        sawDark = sawDark || !lit;
        EXPECT_TRUE(rig.m->_rightIndicator.Light->enabled());
        EXPECT_TRUE(rig.m->_rightIndicator.flare->enabled());
    }
    EXPECT_TRUE(sawLit && sawDark) << "one second holds a whole blink";
}

TEST(FirstPersonView, SwitchesHandsDriverCamerasAndGlassAndBack) {
    test::BusRig rig;
    rig.h.Step(2);
    BusSpawnManager& m = *rig.m;
    BusSpecificStuff& stuff = *rig.body();
    eng::GameObject* driver = m._selectedDriverModel.Get();
    auto* mainCamera = eng::FindWithTag("MainCamera")->GetComponent<eng::Camera>();
    // The touch screen reference may be null in this rig, so its starting state is recorded
    // through a guard and compared again at the end under the same guard.
    const bool touchAtStart = m._touchScreen && m._touchScreen->activeSelf();
    ASSERT_EQ(stuff.hands.size(), 2u);
    EXPECT_FALSE(stuff.hands[0]->activeSelf());
    EXPECT_EQ(stuff.GlassMaterial->color, m._busGlassSettings.OutsideGlass)
        << "outside tint right after spawning";

    // One press changes five things together: the hands appear, the driver is hidden, the
    // first-person camera takes over, the main camera is disabled and the glass takes its inside
    // tint.
    m.BTNToggleHands();
    EXPECT_TRUE(m.UsingFirstPersonCam);
    for (auto& hand : stuff.hands) EXPECT_TRUE(hand->activeInHierarchy());
    EXPECT_FALSE(driver->activeSelf());
    EXPECT_TRUE(m._firstPersonCamera->isActiveAndEnabled());
    EXPECT_FALSE(mainCamera->enabled());
    EXPECT_EQ(stuff.GlassMaterial->color, m._busGlassSettings.InsideGlass);
    // The two tints must differ, or the colour checks in this test would pass without the glass
    // having changed.
    EXPECT_NE(m._busGlassSettings.InsideGlass, m._busGlassSettings.OutsideGlass);
    rig.h.Step(2);

    // A stop's cut-scene shows the seated driver instead of the hands, then hands back.
    m.FPPCutSceneStart();
    for (auto& hand : stuff.hands) EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(driver->activeSelf());
    // The driver was inactive until the cut-scene began, so its animator gets two frames to be
    // back in the seated state.
    rig.h.Step(2);
    EXPECT_TRUE(driver->GetComponent<eng::Animator>()->IsInState("Sit"));
    m.FPPCutSceneEnd();
    for (auto& hand : stuff.hands) EXPECT_TRUE(hand->activeSelf());
    EXPECT_FALSE(driver->activeSelf());

    m.BTNToggleHands();
    EXPECT_FALSE(m.UsingFirstPersonCam);
    for (auto& hand : stuff.hands) EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(driver->activeSelf());
    // The first-person camera is switched off with its whole object, whereas the main camera keeps
    // its object and only its component is toggled.
    EXPECT_FALSE(m._firstPersonCamera->gameObject()->activeSelf());
    EXPECT_TRUE(mainCamera->enabled());
    EXPECT_EQ(stuff.GlassMaterial->color, m._busGlassSettings.OutsideGlass);
    if (m._touchScreen) {
        EXPECT_EQ(m._touchScreen->activeSelf(), touchAtStart);
    }
    rig.h.Step(2);
    EXPECT_TRUE(driver->GetComponent<eng::Animator>()->IsInState("Sit")) << "back in the seat";

    // In the outside view a cut-scene touches neither the hands nor the driver.
    m.FPPCutSceneStart();
    EXPECT_TRUE(driver->activeSelf());
    for (auto& hand : stuff.hands) EXPECT_FALSE(hand->activeSelf());
    m.FPPCutSceneEnd();
    EXPECT_TRUE(driver->activeSelf());
    for (auto& hand : stuff.hands) EXPECT_FALSE(hand->activeSelf());
}

/// Degrees between a visual wheel and where its collider is.
float Off(eng::Transform* wheel, const char* collider) {
    eng::Vec3 p;
    eng::Quat q;
    // The collider is looked up by name in the running scene, and must exist there. GetWorldPose
    // fills both outputs, of which only the rotation is used.
    eng::FindObject(collider)->GetComponent<eng::WheelCollider>()->GetWorldPose(p, q);
    return eng::math::Angle(wheel->rotation(), q);
}

TEST(VisualWheels, FollowTheWheelCollidersOnFourAndSixWheelBuses) {
    // Bus 0 stands for the four-wheel layout and bus 3 for the six-wheel one.
    for (int bus : {0, 3}) {
        test::BusRig rig(bus);
        BusSpecificStuff& stuff = *rig.body();
        const size_t n = stuff.wheels.size();
        SCOPED_TRACE(rig.record().name);
        ASSERT_EQ(n, static_cast<size_t>(rig.record().body.wheels));
        // A wheel the list does not hold stays where it was built.
        eng::GameObject* spare = rig.h.scene().CreateObject("Spare Wheel", stuff.transform());
        rig.h.Step(30);
        // Throttle with steering makes the wheels both roll and turn, so the comparison with the
        // collider covers more than one axis.
        rig.Pedals(0.7f, 0, 0.6f);
        rig.h.StepSeconds(2.5);
        EXPECT_EQ(stuff.moreThan4Wheels, n > 4);
        EXPECT_LT(Off(stuff.wheels[0].Get(), "Wheel_FL"), 0.1f)
            << "the front wheel is the collider's";
        // The second front wheel copies the first one, so it is compared with that wheel and not
        // with a collider of its own.
        EXPECT_LT(eng::math::Angle(stuff.wheels[1]->rotation(), stuff.wheels[0]->rotation()), 0.1f);
        EXPECT_GT(eng::math::Angle(stuff.wheels[0]->rotation(), stuff.transform()->rotation()),
                  5.0f)
            << "steered and rolled";
        // The rear wheels close 8.5 x frame time of the way to the rear collider each frame.
        const eng::Quat before = stuff.wheels[2]->localRotation();
        // Exactly one frame is stepped, because the expected value below describes a single step
        // of the smoothing.
        rig.h.Step(1);
        eng::Vec3 p;
        eng::Quat rear;
        eng::FindObject("Wheel_BR")->GetComponent<eng::WheelCollider>()->GetWorldPose(p, rear);
        // The wheel's old local rotation is put on the body's present rotation, since the wheel is
        // carried along when the body turns. From there it covers 8.5 times the frame time: at 60
        // frames a second 8.5 / 60, about 0.14 of the way to the collider.
        const eng::Quat expected = eng::math::Slerp(stuff.transform()->rotation() * before, rear,
                                                    8.5f * static_cast<float>(rig.h.frameDt()));
        EXPECT_LT(eng::math::Angle(stuff.wheels[2]->rotation(), expected), 0.1f);
        EXPECT_GT(eng::math::Angle(stuff.wheels[2]->rotation(), rear), 0.5f)
            << "trailing, not snapped";
        // On four wheels this checks just index 3; on six it checks 3, 4 and 5, all of which must
        // follow wheel 2.
        for (size_t i = 3; i < n; ++i)
            EXPECT_LT(eng::math::Angle(stuff.wheels[i]->rotation(), stuff.wheels[2]->rotation()),
                      0.1f)
                << i;
        EXPECT_LT(eng::math::Angle(spare->transform()->localRotation(), eng::math::Identity()),
                  0.1f);

        // Squared with the body, and frozen while the behaviour is off.
        stuff.ResetWheelRotation();
        for (auto& w : stuff.wheels)
            EXPECT_LT(eng::math::Angle(w->rotation(), stuff.transform()->rotation()), 0.1f);
        // The stored poses are cleared along with the visible wheels, so smoothing cannot resume
        // from the old rotation.
        EXPECT_EQ(stuff._wheelRotationFront, eng::math::Identity());
        EXPECT_EQ(stuff._wheelPositionBack, eng::Vec3(0));
        // The behaviour is switched off by method name, as other game code can do without knowing
        // the type. The bus is still under throttle, so wheels that stay square prove that the
        // updates have stopped.
        EXPECT_EQ(stuff.gameObject()->SendMessage("DisableBusSpecificStuff"), 1);
        rig.h.StepSeconds(0.5);
        for (auto& w : stuff.wheels)
            EXPECT_LT(eng::math::Angle(w->rotation(), stuff.transform()->rotation()), 0.1f);
        EXPECT_EQ(stuff.gameObject()->SendMessage("EnableBusSpecificStuff"), 1);
        rig.h.StepSeconds(0.5);
        // Half a second after switching back on, the front wheel must match its collider again,
        // without a new spawn.
        EXPECT_LT(Off(stuff.wheels[0].Get(), "Wheel_FL"), 0.1f);
    }
}

TEST(VisualWheels, ASyncedWheelTakesItsCollidersRotationEveryFrame) {
    test::BusRig rig;
    eng::GameObject* wheel = nullptr;
    rig.h.Build([&](eng::Scene& s) {
        // The wheel is parented to the bus root but is not in the body's wheel list, so only its
        // own sync component can turn it.
        wheel = s.CreateObject("Loose Wheel", rig.root->transform());
        wheel->AddComponent<WheelRotationSync>()->wheelCollider =
            eng::FindObject("Wheel_FR")->GetComponent<eng::WheelCollider>();
    });
    rig.h.Step(20);
    rig.Pedals(0.6f, 0, -0.8f);
    rig.h.StepSeconds(1.5);
    EXPECT_LT(Off(wheel->transform(), "Wheel_FR"), 0.1f);
    EXPECT_GT(eng::math::Angle(wheel->transform()->rotation(), rig.root->transform()->rotation()),
              5.0f);
    // Without a collider it keeps the pose it has.
    wheel->GetComponent<WheelRotationSync>()->wheelCollider = nullptr;
    // The local rotation is kept for the comparison because the bus goes on moving, and a world
    // rotation would change with it.
    const eng::Quat held = wheel->transform()->localRotation();
    rig.h.StepSeconds(0.5);
    EXPECT_LT(eng::math::Angle(wheel->transform()->localRotation(), held), 0.1f);
}

TEST(BusSpawn, AStaleBusIndexSpawnsTheStarterBus) {
    test::BusRig rig(0, false);
    // The index lies outside the catalogue, as a stored choice could after buses were removed. The
    // checks read record 0 directly, because the rig's record() would index with this same value.
    rig.buses.selectedBus = 42;
    rig.m->BusSpawn();
    ASSERT_NE(rig.body(), nullptr);
    EXPECT_EQ(rig.body()->seats.size(), static_cast<size_t>(rig.buses.buses[0].body.seats));
    // The log must name the bus that was really spawned, not the index that was asked for.
    EXPECT_TRUE(rig.events.Saw("Player_is_Using_Bus_0"));
}

TEST(BusDriving, EveryCatalogueBusDrivesForwardAndStaysUpright) {
    // The starting values are chosen so that the first measured speed replaces both.
    float fastest = 0, slowest = 1e9f;
    for (int bus = 0; bus < 6; ++bus) {
        test::BusRig rig(bus);
        SCOPED_TRACE(rig.record().name);
        rig.h.Step(40);  // settle on the springs
        const eng::Vec3 from = rig.root->transform()->position();
        rig.Pedals(1, 0);
        rig.h.StepSeconds(5);
        const float speed = rig.controller()->speedKmh();
        const eng::Vec3 moved = rig.root->transform()->position() - from;
        // The start is taken after settling, so the drop onto the springs does not count. Five
        // seconds of full throttle must then carry the bus more than 12 m along +z with less than
        // 1 m of sideways drift.
        EXPECT_GT(moved.z, 12.0f) << "forward";
        EXPECT_LT(std::abs(moved.x), 1.0f) << "straight";
        // The y part of the up vector is the cosine of the tilt, so 0.98 allows about 11 degrees.
        EXPECT_GT(rig.root->transform()->up().y, 0.98f) << "upright";
        EXPECT_GT(speed, 15.0f);
        fastest = std::max(fastest, speed);
        slowest = std::min(slowest, speed);
        // A rolling bus turns its visual wheels.
        EXPECT_GT(
            eng::math::Angle(rig.body()->wheels[2]->rotation(), rig.root->transform()->rotation()),
            1.0f);
    }
    // The spread between the best and the worst speed would be close to zero if the records'
    // tuning did not reach the controllers.
    EXPECT_GT(fastest - slowest, 3.0f) << "the catalogue's buses do not all pull the same";
}

TEST(GameplayBus, AFreshStartSpawnsBusZeroAndDriverZeroWithItsHudButtons) {
    test::Harness h;
    // The log is a local object that the analytics holds by pointer, so it is detached at the end
    // of the test before it goes out of scope.
    pkg::analytics::MemoryEventLog events;
    BootGame(h.engine(), &events, eng::AudioOutput::Null);
    // The assets are reset before the level starts, because the spawn reads the chosen bus and
    // driver from them.
    eng::DataAssets::Reset<BusSelection>();
    eng::DataAssets::Reset<DriverSelection>();
    eng::DataAssets::Reset<LevelDataContainer>();
    ASSERT_TRUE(StartLevel(h.engine(), LevelChoice::FreeRide()));
    h.Step(2);
    EXPECT_TRUE(events.Saw("Player_is_Using_Bus_0"));
    EXPECT_TRUE(events.Saw("Player_is_Using_Driver_0"));
    BusSpecificStuff* stuff = BusSpecificStuff::Ins;
    ASSERT_NE(stuff, nullptr);
    // In the real level the root is found by its Player tag, and the body must hang directly under
    // it, as in the rig.
    EXPECT_EQ(stuff->transform()->parent(), eng::FindWithTag("Player")->transform());
    const BusData& starter = eng::DataAssets::Get<BusSelection>().buses[0];
    EXPECT_EQ(stuff->seats.size(), static_cast<size_t>(starter.body.seats));
    auto* m = eng::FindObjectOfType<BusSpawnManager>();
    ASSERT_NE(m, nullptr);
    auto* chase = eng::FindWithTag("MainCamera")->GetComponent<pkg::vehicle::ChaseCamera>();
    EXPECT_FLOAT_EQ(chase->distance, starter.camSettings.CamDistance);

    // The HUD's bus buttons press the spawn manager.
    auto press = [&](const char* name) {
        eng::GameObject* go = h.scene().Find(name, true);
        // A failed assertion returns from the lambda only, so the test itself carries on with the
        // next button.
        ASSERT_NE(go, nullptr) << name;
        EXPECT_TRUE(go->transform()->IsChildOf(*h.scene().Find("HUD", true)->transform()));
        // The click event is invoked directly, without a pointer position, so this checks the
        // wiring of a button and not whether a finger can reach it.
        go->GetComponent<eng::Button>()->onClick.Invoke();
    };
    // A finger on the head-light button reaches it: nothing of the HUD covers the column.
    test::UiDriver ui(h);
    // The tap goes through the UI and turns the head lights on; the direct press that follows must
    // therefore turn them off.
    ASSERT_TRUE(ui.Tap("Head Lights Button"));
    h.Step();
    EXPECT_TRUE(Active(m->frontLight1));
    press("Head Lights Button");
    EXPECT_FALSE(Active(m->frontLight1));
    press("Left Indicator Button");
    EXPECT_TRUE(m->_leftIndicator.Light->enabled());
    press("Right Indicator Button");
    EXPECT_TRUE(m->_rightIndicator.flare->enabled());
    press("Hazard Lights Button");
    EXPECT_TRUE(m->_isDoubleIndicatorOn);
    press("First Person Button");
    EXPECT_TRUE(m->UsingFirstPersonCam);
    h.Step(2);

    // The level controller empties the seats and squares the wheels through the body's name.
    ASSERT_NE(GameManager::ins, nullptr);
    // The manager acts on the body that was spawned for this level: its seats are hidden and its
    // wheels return to the body's own rotation.
    GameManager::ins->DisableBusSeats();
    for (auto& seat : stuff->seats) EXPECT_FALSE(seat->activeSelf());
    for (auto& w : stuff->wheels)
        EXPECT_LT(eng::math::Angle(w->rotation(), stuff->transform()->rotation()), 0.1f);
    Analytics::Install(nullptr);
}

}  // namespace
