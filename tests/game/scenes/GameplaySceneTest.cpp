/*
 * Loads the gameplay scenes and checks what they build from outside: object counts and tags,
 * raycasts against the physics layers, pixels of offscreen frames and visibility callbacks. The
 * tests differ in what they add to the harness, from scene registration alone to a physics world,
 * a renderer or the full game boot. Whatever a test needs goes in before its scene is loaded, and
 * frames are stepped where a check depends on the scene having run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "engine/core/DataAssets.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "game/city/CityMap.h"
#include "game/core/Layers.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/GameManager.h"
#include "game/level/RouteData.h"
#include "game/level/StartLevel.h"
#include "game/level/TicketScreen.h"
#include "game/scenes/GameBoot.h"
#include "game/scenes/GameplayScene.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleController.h"
#include "tests/support/Harness.h"

namespace {

/// Offscreen frames of a gameplay scene; PNGs go to $CITYBUS_SHOTS when it is set, for a look.
struct Shot {
    test::Harness h;
    eng::Renderer* renderer;
    explicit Shot(EnvironmentType env) {
        // The final 0 keeps a value already set in the environment. The variable has to be in
        // place before the renderer starts, because Mesa's software rasteriser reads it when it
        // sets up its threads.
        setenv("LP_NUM_THREADS", "4", 0);
        // Pixel() computes its row offsets from this width of 640, so the two must change
        // together.
        renderer = &h.engine().AddSystem<eng::Renderer>(
            eng::RenderSettings{eng::RenderSettings::Mode::Offscreen, 640, 360});
        RegisterGameplayScenes(h.engine().scenes());
        h.engine().scenes().LoadSceneNow(SceneNameOf(env));
    }
    void Save(const std::string& name) {
        // With the variable unset nothing is written, so an ordinary run leaves no pictures
        // behind.
        if (const char* dir = std::getenv("CITYBUS_SHOTS"))
            renderer->SaveScreenshot(std::string(dir) + "/" + name);
    }
    // Reads the whole frame back on each call and picks one pixel from rows of four bytes per
    // pixel, dropping the fourth and scaling the rest to 0..1. Pixel (320, 5) starts at byte (5 *
    // 640 + 320) * 4 = 14080. Row 0 is the top of the picture; x must stay below 640 and y below
    // 360.
    eng::Vec3 Pixel(int x, int y) {
        const auto px = renderer->ReadPixels();
        const size_t i = (static_cast<size_t>(y) * 640 + static_cast<size_t>(x)) * 4;
        return eng::Vec3(px[i], px[i + 1], px[i + 2]) / 255.0f;
    }
};

// Neither physics nor a renderer is added here, so the scene has to build and step without them.
// Each pass gets a fresh harness, and the environment's enum value i must match build index i + 1.
TEST(GameplayScene, BuildsTheCityHeadlessForEveryEnvironment) {
    for (int i = 0; i < 4; ++i) {
        test::Harness h;
        RegisterGameplayScenes(h.engine().scenes());
        const auto env = static_cast<EnvironmentType>(i);
        ASSERT_TRUE(h.engine().scenes().LoadSceneNow(SceneNameOf(env)));
        EXPECT_EQ(h.scene().name(), SceneNameOf(env));
        EXPECT_EQ(h.engine().scenes().BuildIndexOf(SceneNameOf(env)), i + 1)
            << "MainMenu is scene 0";
        auto renderers = eng::FindObjectsOfType<eng::MeshRenderer>();
        EXPECT_GT(renderers.size(), 40u);
        long triangles = 0;
        // Follows each renderer's mesh without a check, so a MeshRenderer left without a mesh
        // would crash here rather than lower the count.
        for (auto* r : renderers) triangles += static_cast<long>(r->mesh->triangleCount());
        EXPECT_GT(triangles, 40000);
        ASSERT_NE(eng::FindWithTag("MainCamera"), nullptr);
        h.Step(2);
    }
}

TEST(GameplayScene, RoadsBuildingsAndWaterAreOnTheirLayers) {
    test::Harness h;
    h.engine().AddSystem<eng::PhysicsWorld>();
    RegisterGameplayScenes(h.engine().scenes());
    h.engine().scenes().LoadSceneNow("Day_City_Village");
    h.Step(1);
    const CityMap& map = CityMap::First();
    const eng::Vec3 down(0, -1, 0);
    eng::RaycastHit hit;
    // Straight down onto a stop's street: the road layer, at street level.
    const auto& start = map.freeRideStart.position;
    // The mask leaves only the road layer, so anything else lying between the start height and the
    // street cannot answer the ray.
    ASSERT_TRUE(eng::Physics::Raycast(start + eng::Vec3(0, 5, 0), down, hit, 20,
                                      layers::Mask(layers::Road)));
    EXPECT_NEAR(hit.point.y, 0.02f, 0.01f);
    // Down onto a building: environment, tagged so collisions with it hurt.
    const auto& b = map.buildings.front();
    // No mask this time: the first thing met from 10 above the roof must be the building itself.
    // The centre is a ground-plane point, so its y becomes the world z.
    ASSERT_TRUE(eng::Physics::Raycast({b.center.x, b.height + 10, b.center.y}, down, hit, 200));
    EXPECT_EQ(hit.collider->gameObject()->tag(), "Env");
    EXPECT_NEAR(hit.point.y, b.height, 0.1f);
    // Over the river: the water trigger first, then the bed below it.
    const eng::Vec3 river((map.water.front().polygon[0].x + map.water.front().polygon[1].x) / 2, 5,
                          100);
    // The ray goes down halfway between the first two corners of the water polygon in x, at z =
    // 100, starting 5 above zero.
    ASSERT_TRUE(eng::Physics::Raycast(river, down, hit, 50, layers::Mask(layers::Water)));
    EXPECT_TRUE(hit.collider->isTrigger());
    // Inverting the mask removes just the water layer, so the same ray now passes through the
    // surface and reports the bed.
    ASSERT_TRUE(eng::Physics::Raycast(river, down, hit, 50, ~layers::Mask(layers::Water)));
    EXPECT_LT(hit.point.y, -3.5f);
}

TEST(GameplayScene, DayAndNightFramesShowSkyAboveAndTheCityBelow) {
    float dayBrightness = 0;
    // Day has to come first: its brightness is stored and the night pass is measured against it.
    for (EnvironmentType env :
         {EnvironmentType::Day_City_Village, EnvironmentType::Night_City_Village}) {
        Shot shot(env);
        if (!shot.renderer->hasGL())
            GTEST_SKIP() << "no EGL device: offscreen rendering is not possible here";
        shot.h.Step(2);
        // The level begins behind its start screen; start it as the player would.
        eng::FindObjectOfType<TicketScreen>()->BTNstartLevel->onClick.Invoke();
        shot.h.Step(2);
        shot.Save(std::string(SceneNameOf(env)) + ".png");
        // A mode for taking pictures by hand: it saves two views from fixed camera positions and
        // returns during the first pass, so only day pictures are made and the pixel checks below
        // do not run.
        if (std::getenv("CITYBUS_AERIAL")) {
            auto* cam = eng::FindWithTag("MainCamera")->transform();
            cam->SetPosition({-100, 260, -420});
            cam->SetEulerAngles({38, 20, 0});
            shot.h.Step(1);
            shot.Save(std::string(SceneNameOf(env)) + "_aerial.png");
            cam->SetPosition({380, 40, 120});
            cam->SetEulerAngles({12, 70, 0});
            shot.h.Step(1);
            shot.Save(std::string(SceneNameOf(env)) + "_river.png");
            return;
        }
        // Both samples sit on the middle column, one 5 rows from the top and the other 20 rows
        // from the bottom of the 360.
        const eng::Vec3 sky = shot.Pixel(320, 5), street = shot.Pixel(320, 340);
        EXPECT_NE(sky, street) << "the lower half must show the city, not sky";
        // The sum of three channels runs from 0 to 3. A day sky of 2.0 would need a night sky
        // below 1.2.
        const float brightness = sky.x + sky.y + sky.z;
        if (!IsNight(env))
            dayBrightness = brightness;
        else
            EXPECT_LT(brightness, dayBrightness * 0.6f) << "the night sky is much darker";
        // The level-complete screen covers the city with its panel once the rows have shown.
        const eng::Vec3 before = shot.Pixel(320, 200);
        // Completes the level by a direct call, so no route has to be driven first.
        GameManager::ins->LevelCompeleted();
        // Long frames: the rows need 8 real seconds, and every frame here is rendered.
        shot.h.engine().RunSeconds(9, 0.25);
        // Nine seconds in steps of 0.25 make 36 frames, which ends one second after the last row
        // is due.
        shot.Save(std::string(SceneNameOf(env)) + "_complete.png");
        EXPECT_NE(shot.Pixel(320, 200), before);
    }
}

}  // namespace

namespace {

TEST(GameplayScene, ThePlayerBusDrivesDownItsStreetFromTheSpawnPoint) {
    test::Harness h;
    BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
    // The catalogue is reached without naming an engine, so it is shared by the whole process; the
    // reset drops any selection an earlier test made.
    eng::DataAssets::Reset<LevelDataContainer>();
    ASSERT_TRUE(StartLevel(h.engine(), LevelChoice::Career(1)));
    eng::GameObject* bus = eng::FindWithTag("Player");
    ASSERT_NE(bus, nullptr);
    // Route indices count from zero, and this is the same 1 that was passed to
    // LevelChoice::Career.
    const auto& spawn = CareerRoutes()[1].spawnPoint;
    EXPECT_LT(glm::distance(bus->transform()->position(), spawn.position), 0.5f);
    ASSERT_NE(eng::FindObject("Wheel_FL"), nullptr);
    ASSERT_NE(eng::FindObject("Wheel_BR"), nullptr);
    h.Step(30);  // settle on the suspension
    // The key is queued down and not released, which keeps the throttle held for the whole five
    // seconds.
    h.input().QueueKey(eng::KeyCode::UpArrow, true);
    h.StepSeconds(5);
    auto* vc = bus->GetComponent<pkg::vehicle::VehicleController>();
    EXPECT_GT(vc->speedKmh(), 15.0f);
    const eng::Vec3 moved = bus->transform()->position() - spawn.position;
    // Turns +z by the spawn's yaw, giving the direction the street runs; a heading of 0 leaves it
    // at +z.
    const eng::Vec3 heading = eng::math::Euler(0, spawn.heading, 0) * eng::Vec3(0, 0, 1);
    // The dot product counts only progress along the heading: 12 forward and 5 sideways scores 12,
    // while reversing scores below zero.
    EXPECT_GT(glm::dot(moved, heading), 10.0f) << "it drove forward along the street";
    // An up.y of 0.95 allows a tilt of about 18 degrees.
    EXPECT_GT(bus->transform()->up().y, 0.95f) << "upright";
    eng::RaycastHit hit;
    // Starting 2 above the bus with a reach of 5, the ray finds a road no more than 3 below the
    // bus's position.
    EXPECT_TRUE(eng::Physics::Raycast(bus->transform()->position() + eng::Vec3(0, 2, 0), {0, -1, 0},
                                      hit, 5, layers::Mask(layers::Road)))
        << "still on the road";
}

}  // namespace

namespace {

// Counts the callbacks instead of keeping a flag, so a repeated one would show up as 2.
struct VisibilityLog : eng::Behaviour {
    int visible = 0;
    int invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

// Headless runs cull too, so behaviours that wait to be seen work without a GPU.
TEST(GameplayScene, HeadlessTheChaseCameraSeesWhatIsAheadOfTheBus) {
    test::Harness h;
    BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
    auto& renderer = h.engine().AddSystem<eng::Renderer>(eng::RenderSettings{});
    ASSERT_FALSE(renderer.hasGL());
    auto& catalogue = eng::DataAssets::Reset<LevelDataContainer>();
    // The level is selected in the catalogue by hand because the scene is loaded directly here,
    // without StartLevel.
    catalogue.selectedLevel = 1;
    h.engine().scenes().LoadSceneNow(SceneNameOf(catalogue.allLevels[1].environmentType));
    h.Step(2);
    eng::GameObject* bus = eng::FindWithTag("Player");
    ASSERT_NE(bus, nullptr);
    auto* chase = eng::FindObjectOfType<pkg::vehicle::ChaseCamera>();
    ASSERT_NE(chase, nullptr);
    EXPECT_GT(renderer.stats().visibleRenderers, 20) << "the street and the bus are in view";

    // Ahead beyond the minimap's reach, so only the chase camera can see it; far behind, where
    // no camera looks.
    const eng::Transform* t = bus->transform();
    VisibilityLog *ahead = nullptr, *behind = nullptr;
    h.Build([&](eng::Scene& s) {
        // Each pair holds the address of one of the two pointers above, so the assignment through
        // log fills ahead or behind. The sign of the distance picks the object's name.
        for (auto [log, along] : {std::pair{&ahead, 80.0f}, std::pair{&behind, -250.0f}}) {
            eng::GameObject* go = s.CreateObject(along > 0 ? "Ahead" : "Behind");
            go->transform()->SetPosition(t->position() + t->forward() * along +
                                         eng::Vec3(0, 1.5f, 0));
            go->AddComponent<eng::MeshRenderer>(eng::meshes::Box(), eng::Material::Create());
            *log = go->AddComponent<VisibilityLog>();
        }
    });
    h.Step(1);
    EXPECT_EQ(ahead->visible, 1);
    EXPECT_EQ(behind->visible, 0);
    // Only the Camera component is switched off. The box stays where it is, so losing its last
    // viewer is what must trigger the single invisible callback.
    chase->gameObject()->GetComponent<eng::Camera>()->SetEnabled(false);
    h.Step(1);
    EXPECT_EQ(ahead->invisible, 1) << "no other camera sees that far ahead";
}

}  // namespace
