// The chase camera's presets, the look-around touch panel and the round minimap's markers, in
// the real gameplay scene where they live there.
#include <gtest/gtest.h>

#include "engine/core/DataAssets.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/bus/CameraManager.h"
#include "game/bus/FixedTouchField.h"
#include "game/bus/MinimapCamFollow.h"
#include "game/city/CityMap.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "packages/minimap/MinimapView.h"
#include "packages/minimap/NavigationMarker.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleController.h"
#include "tests/support/Harness.h"
#include "tests/support/UiDriver.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// A career level taken past its start screen, with the catalogue reset before boot so that earlier
// tests leave no trace in it.
struct Level1 {
    test::Harness h;
    test::UiDriver ui{h};
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();
    Level1() {
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        StartLevel(h.engine(), LevelChoice::Career(1));
        h.Step(2);
        EXPECT_TRUE(ui.Tap("Start Button"));
        h.Step(2);
    }
    // Looks the view up afresh on each call; the scene owns it, so the pointer is good only while
    // the level is loaded.
    pkg::minimap::MinimapView* View() {
        return h.scene().Find("Minimap Mask")->GetComponent<pkg::minimap::MinimapView>();
    }
};

// Sorts the active markers by icon name and compares the tallies with the city map's own lists, so
// adding a station or terminal to the map needs no change here. Each marker must also have an icon
// in the view, whatever its kind.
TEST(Minimap, ShowsTheActiveStopTheTerminalsAndTheFuelStations) {
    Level1 l;
    const CityMap& map = CityMap::First();
    int stops = 0, fuel = 0, terminals = 0;
    for (auto* m : pkg::minimap::NavigationMarker::Active()) {
        ASSERT_NE(l.View()->IconOf(*m), nullptr) << m->gameObject()->name();
        if (m->icon == "place") ++stops;
        if (m->icon == "local_gas_station") ++fuel;
        if (m->icon == "directions_bus") ++terminals;
    }
    EXPECT_EQ(stops, 1) << "only the stop the route heads for";
    EXPECT_EQ(fuel, static_cast<int>(map.fuelStations.size()));
    EXPECT_EQ(terminals, static_cast<int>(map.terminals.size()));
}

// Measures how far a known world offset reaches on the map, then scales it to place one marker at
// 1.5 radii and one at half a radius. Were the probe 10 long on the map and the radius 120, the
// factors would be 18 and 6, putting the markers 180 and 60 from the centre.
TEST(Minimap, AMarkerBeyondTheRimIsDrawnOnTheRimInTheSameDirection) {
    Level1 l;
    pkg::minimap::MinimapView* view = l.View();
    // Settles the layout first, as the radius is read from the mask's rectangle.
    eng::Canvas::ForceUpdateCanvases();
    const float radius = eng::RectTransform::Of(view->gameObject())->rect().w * 0.5f;
    ASSERT_GT(radius, 100);
    const Vec3 bus = l.h.scene().FindWithTag("Player")->transform()->position();
    // The map is linear in the world (a top-down orthographic camera): scale a probe offset to
    // the distances wanted.
    const Vec3 probe(12, 0, 9);
    const Vec2 centre = view->MapPoint(bus), step = view->MapPoint(bus + probe) - centre;
    // The length divides the scale factors and is normalised below, so it must be well clear of
    // zero.
    ASSERT_GT(glm::length(step), 1);
    eng::GameObject *far = nullptr, *near = nullptr;
    l.h.Build([&](eng::Scene& s) {
        far = s.CreateObject("Far Marker");
        far->transform()->SetPosition(bus + probe * (1.5f * radius / glm::length(step)));
        far->AddComponent<pkg::minimap::NavigationMarker>();
        near = s.CreateObject("Near Marker");
        near->transform()->SetPosition(bus + probe * (0.5f * radius / glm::length(step)));
        near->AddComponent<pkg::minimap::NavigationMarker>();
    });
    // Gives the view time to make icons for the new markers and place them.
    l.h.Step(2);
    auto* farIcon = view->IconOf(*far->GetComponent<pkg::minimap::NavigationMarker>());
    auto* nearIcon = view->IconOf(*near->GetComponent<pkg::minimap::NavigationMarker>());
    ASSERT_NE(farIcon, nullptr);
    ASSERT_NE(nearIcon, nullptr);
    ASSERT_NE(farIcon->GetComponent<IndicatorMoveWithInMap>(), nullptr);
    // Icons and MapPoint share the same map coordinates, so the two can be subtracted directly;
    // the conversion drops z.
    const Vec2 farAt(farIcon->transform()->localPosition());
    const Vec2 nearAt(nearIcon->transform()->localPosition());
    const Vec2 dir = glm::normalize(step);
    EXPECT_NEAR(glm::length(farAt - centre), radius, 2.0f) << "on the rim";
    // A dot product of 0.999 allows about 2.6 degrees between the two directions.
    EXPECT_GT(glm::dot(glm::normalize(farAt - centre), dir), 0.999f) << "in the same direction";
    EXPECT_NEAR(glm::length(nearAt - centre), 0.5f * radius, 2.0f) << "inside, it stays put";
    far->SetActive(false);
    l.h.Step(2);
    EXPECT_EQ(view->IconOf(*far->GetComponent<pkg::minimap::NavigationMarker>()), nullptr)
        << "a marker that goes away takes its icon";
}

// Points within the radius come back untouched, the centre included, where there is no direction
// to scale along. Others shrink along their own direction: (-90, 120) is 150 long, so it is
// multiplied by 100/150 and becomes (-60, 80).
TEST(Minimap, ClampingKeepsPointsInsideAndMovesOthersOntoTheCircle) {
    const struct {
        Vec2 in, out;
    } cases[] = {
        {{0, 0}, {0, 0}}, {{30, -40}, {30, -40}}, {{150, 0}, {100, 0}}, {{-90, 120}, {-60, 80}}};
    for (const auto& c : cases) {
        const Vec2 got = ClampToMinimap(c.in, 100);
        EXPECT_NEAR(got.x, c.out.x, 1e-4f);
        EXPECT_NEAR(got.y, c.out.y, 1e-4f);
    }
}

TEST(Minimap, TheCameraHangsOverTheBus) {
    Level1 l;
    eng::GameObject* cam = l.h.scene().Find("Route Minimap Camera");
    auto* follow = cam->GetComponent<MinimapCamFollow>();
    ASSERT_NE(follow, nullptr);
    const Vec3 bus = l.h.scene().FindWithTag("Player")->transform()->position();
    const Vec3 at = cam->transform()->position();
    EXPECT_NEAR(at.x, bus.x, 0.01f);
    EXPECT_NEAR(at.z, bus.z, 0.01f);
    // The height is measured from the bus, not from the ground, so the offset is added to the
    // bus's own y.
    EXPECT_NEAR(at.y, bus.y + follow->playerOffset, 0.01f);
}

TEST(Minimap, FreeRideKeepsTheMapAndHidesTheRouteLine) {
    test::Harness h;
    BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
    // StartPress::Now skips the start screen, so there is no button to tap.
    ASSERT_TRUE(StartLevel(h.engine(), LevelChoice::FreeRide(), StartPress::Now));
    h.Step(3);
    // Inactive objects are searched too, so a camera that was switched off fails the check below
    // with its reason and not as a missing object.
    eng::GameObject* cam = h.scene().Find("Route Minimap Camera", true);
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->activeInHierarchy()) << "the minimap would show a blank disc";
    EXPECT_TRUE(cam->GetComponent<eng::Camera>()->enabled());
    eng::GameObject* line = h.scene().Find("Route Line", true);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->activeInHierarchy()) << "free ride has no route to show";
}

// The look panel alone in a bare scene. Press and Release call its handlers directly, while the
// pointer's movement still comes through the queued input, so both halves have to be fed.
struct TouchPanel {
    test::Harness h;
    FixedTouchField* field = nullptr;
    TouchPanel() {
        h.Build([&](eng::Scene& s) {
            field = s.CreateObject("Look")->AddComponent<FixedTouchField>();
        });
    }
    // The tests pass -1 for the mouse and the touch's own id for a finger.
    void Press(int pointerId, Vec2 at) {
        eng::PointerEventData e;
        e.pointerId = pointerId;
        e.position = at;
        field->OnPointerDown(e);
    }
    void Release() {
        eng::PointerEventData e;
        field->OnPointerUp(e);
    }
};

// Moves the mouse three times with the panel free, then once while held and once after release.
// Only the held move, from x 50 to x 80, may show, as 30.
TEST(TouchLook, TouchDistIsZeroOnEveryFrameThePanelIsNotHeld) {
    TouchPanel p;
    for (Vec2 m : {Vec2(100, 100), Vec2(300, 120), Vec2(50, 400)}) {
        p.h.input().QueueMouseMove(m);
        p.h.Step();
        EXPECT_EQ(p.field->TouchDist, Vec2(0));
    }
    // Pressed where the mouse already is, so the next frame's difference is the drag alone.
    p.Press(-1, {50, 400});
    p.h.input().QueueMouseMove({80, 400});
    p.h.Step();
    EXPECT_EQ(p.field->TouchDist, Vec2(30, 0)) << "held, the mouse's movement";
    p.Release();
    p.h.input().QueueMouseMove({200, 400});
    p.h.Step();
    EXPECT_EQ(p.field->TouchDist, Vec2(0));
}

TEST(TouchLook, TheHeldFingerIsFoundByItsIdWhereverItSitsInTheTouchList) {
    TouchPanel p;
    p.h.input().SetDeviceType(eng::DeviceType::Handheld);
    p.h.input().QueueTouch(5, {900, 500}, true, false);
    // Queued second and numbered 3, so neither its place in the list nor an index of 3 would match
    // its id by chance.
    p.h.input().QueueTouch(3, {200, 300}, true, false);
    p.h.Step();
    p.Press(3, {200, 300});
    p.h.input().QueueTouch(5, {900, 500}, false, false);
    p.h.input().QueueTouch(3, {240, 310}, false, false);
    p.h.Step();
    // From (200, 300) to (240, 310).
    EXPECT_EQ(p.field->TouchDist, Vec2(40, 10)) << "finger 3, not the fourth touch";
    // The other finger lifts: finger 3 is now the first touch, and still the one followed.
    p.h.input().QueueTouch(5, {900, 500}, false, true);
    // This frame only moves the reference point: the next one is measured from (250, 310), so
    // (260, 330) reads as (10, 20).
    p.h.input().QueueTouch(3, {250, 310}, false, false);
    p.h.Step();
    p.h.input().QueueTouch(3, {260, 330}, false, false);
    p.h.Step();
    EXPECT_EQ(p.field->TouchDist, Vec2(10, 20));
    // A finger that is gone reads as no movement, and never faults.
    p.Press(7, {0, 0});
    // No touch has the id 7, so the panel is held by a finger that the list does not contain.
    p.h.Step();
    EXPECT_EQ(p.field->TouchDist, Vec2(0));
    p.field->reset();
    // The old position is read 0.2 s after the reset, not in the same frame.
    p.h.StepSeconds(0.2);
    EXPECT_EQ(p.field->PointerOld, Vec2(0, 0));
}

// Changes the gear directly, without driving, and expects the damping to follow within one frame
// each way: 0.85 forward, 0.3 in reverse and 0.85 again.
TEST(CameraPresets, ReversingLoosensTheChaseCameraAndDrivingOnRestoresIt) {
    Level1 l;
    auto* manager = l.h.scene().FindObjectOfType<CameraManager>();
    ASSERT_NE(manager, nullptr);
    auto* chase = manager->chaseCamera.Get();
    // The manager's own reference is used, so the gear is changed on the very bus that it watches.
    auto* bus = manager->bus.Get();
    ASSERT_NE(chase, nullptr);
    ASSERT_NE(bus, nullptr);
    EXPECT_FLOAT_EQ(chase->rotationDamping, 0.85f);
    bus->SetDirection(pkg::vehicle::DriveDirection::Reverse);
    l.h.Step();
    EXPECT_FLOAT_EQ(chase->rotationDamping, 0.3f);
    bus->SetDirection(pkg::vehicle::DriveDirection::Forward);
    l.h.Step();
    EXPECT_FLOAT_EQ(chase->rotationDamping, 0.85f);
}

}  // namespace

namespace {

TEST(TouchLook, DraggingOnTheScreenSwingsTheChaseCameraRoundAndLettingGoBringsItBack) {
    Level1 l;
    auto* look = l.h.scene().FindObjectOfType<TouchLook>();
    ASSERT_NE(look, nullptr);
    pkg::vehicle::ChaseCamera* chase = look->chaseCamera.Get();
    ASSERT_NE(chase, nullptr);
    EXPECT_FLOAT_EQ(chase->orbitYaw, 0);
    // Mid-screen, a little above the middle: nothing but the look area lies there.
    l.ui.Drag({960, 640}, {1260, 640}, 6);
    EXPECT_GT(chase->orbitYaw, 20) << "dragged right, the view swings round";
    const float swung = chase->orbitYaw;
    l.h.StepSeconds(2);
    // The limit is relative to the swing reached: after a swing of 30 degrees, less than 3 may be
    // left.
    EXPECT_LT(std::abs(chase->orbitYaw), swung * 0.1f) << "let go, it eases back behind the bus";
}

}  // namespace

namespace {

TEST(TouchLook, DraggingWithTheMouseSwingsTheViewByHowFarItMoved) {
    Level1 l;
    auto* look = l.h.scene().FindObjectOfType<TouchLook>();
    ASSERT_NE(look, nullptr);
    pkg::vehicle::ChaseCamera* chase = look->chaseCamera.Get();
    l.h.input().QueueMouseMove({960, 640});
    // Brings the pointer to its starting place before the button goes down, so the jump there is
    // not counted as part of the drag.
    l.h.Step();
    l.h.input().QueueMouseButton(eng::MouseButton::Left, true);
    l.h.Step();
    // Five moves of 40 px, from 960 to 1160, make the 200 px expected below.
    for (int x = 1000; x <= 1160; x += 40) {
        l.h.input().QueueMouseMove({static_cast<float>(x), 640});
        l.h.Step();
    }
    EXPECT_NEAR(chase->orbitYaw, 200 * look->degreesPerPixel, 1.0f) << "200 px to the right";
    // A single jump back of 100 px leaves a net 100, so the view follows the distance moved and
    // not the number of moves.
    l.h.input().QueueMouseMove({1060, 640});
    l.h.Step();
    EXPECT_NEAR(chase->orbitYaw, 100 * look->degreesPerPixel, 1.0f) << "and back 100 px";
    l.h.input().QueueMouseButton(eng::MouseButton::Left, false);
    // The button is let go so that the drag ends with the test.
    l.h.Step();
}

}  // namespace
