/*
 * Sets up the test map with a self-driven bus, two AI traffic cars and a chase camera, and runs it
 * for one lap. BuildVehicleDemo creates the objects and gives the bus and the waypoint loop to a
 * VehicleDemoDirector, which needs both by the time its Start runs. Start puts SelfDrive on the
 * bus and begins the Report routine, which logs progress, notices the end of the lap and quits the
 * application.
 */
#include "app/demos/VehicleDemo.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "packages/vehicle/AIDriver.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/SelfDrive.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/Waypoints.h"
#include "packages/vehicle/testmap/TestMap.h"

namespace app {

namespace {

namespace vehicle = pkg::vehicle;

/// Hands the bus to self-drive, reports on it and ends the run once the lap is done.
class VehicleDemoDirector : public eng::Behaviour {
public:
    eng::Ref<vehicle::VehicleController> bus;
    eng::Ref<vehicle::WaypointContainer> loop;

    void Start() override {
        // Without both references there is no lap to wait for, so the run ends here instead of
        // going on forever.
        if (!bus || !loop) {
            eng::log::Error("vehicle demo: bus or loop missing; nothing to drive");
            eng::Engine::Current().application().Quit();
            return;
        }
        // Self-drive is added at run time, as the game does when it takes the wheel.
        auto* self = bus->gameObject()->AddComponent<vehicle::SelfDrive>();
        self->path = loop.Get();
        self->laps = 1;
        // Logs the lap time from SelfDrive's own callback, apart from Report, which polls and may
        // notice the finish up to five seconds later.
        self->onFinished = [](vehicle::SelfDrive& s) {
            eng::log::Info("vehicle demo: lap time {:.1f} s", s.lapTime());
        };
        StartRoutine(Report());
    }

private:
    eng::Routine Report() {
        for (int seconds = 5;; seconds += 5) {
            co_await eng::WaitForSeconds{5};
            // The bus is fetched again after each wait because it may have been destroyed
            // meanwhile; the routine then ends.
            vehicle::VehicleController* car = bus.Get();
            if (!car) co_return;
            auto* self = car->gameObject()->GetComponent<vehicle::SelfDrive>();
            // gear() counts from zero, so a value of 0 is logged as gear 1.
            eng::log::Info("vehicle demo: {} s, {:.1f} km/h, gear {}, {:.0f} rpm", seconds,
                           car->speedKmh(), car->gear() + 1, car->engineRpm());
            if (self && self->finished()) {
                // Let it come to rest, then hand the bus back and stop the program.
                co_await eng::WaitUntil{[car] { return std::fabs(car->speedKmh()) < 0.5f; }};
                eng::log::Info("vehicle demo: stopped after {} waypoints; quitting",
                               self->waypointsPassed());
                // Destroyed only after waypointsPassed() has been read for the log line above.
                eng::Destroy(self);
                eng::Engine::Current().application().Quit();
                co_return;
            }
        }
    }
};

void BuildVehicleDemo(eng::Scene& scene) {
    vehicle::testmap::TestMap map = vehicle::testmap::Build(scene);
    vehicle::VehicleSetup busSetup = vehicle::CityBus();
    busSetup.layer = vehicle::testmap::kPlayerLayer;
    eng::GameObject* bus = vehicle::BuildVehicle(scene, busSetup, map.startPosition, map.startYaw);

    vehicle::VehicleSetup carSetup = vehicle::TrafficCar();
    carSetup.layer = vehicle::testmap::kTrafficLayer;
    for (int i = 0; i < 2; ++i) {
        // Places the cars 6 and 14 waypoints past the one nearest the bus. Wrap keeps the index on
        // the loop when the sum runs past its end.
        const int index = map.loop->Wrap(map.loop->Nearest(map.startPosition) + 6 + 8 * i);
        eng::Transform* at = map.loop->At(index);
        eng::Vec3 next = map.loop->At(index + 1)->position() - at->position();
        // With x before z, the angle is measured from +z towards +x: a step of (0, 0, 5) gives 0
        // degrees and (5, 0, 0) gives 90.
        const float yaw = std::atan2(next.x, next.z) * eng::math::kRad2Deg;
        eng::GameObject* car =
            vehicle::BuildVehicle(scene, carSetup, at->position() + eng::Vec3(0, 0.05f, 0), yaw);
        car->SetName("Traffic " + std::to_string(i));
        auto* ai = car->AddComponent<vehicle::AIDriver>();
        // The first target is the next waypoint, the one the car already faces, not the one it
        // stands on.
        ai->SetPath(map.loop, index + 1);
        ai->targetSpeedKmh = 35;
        // Both layers are needed for the cars to treat each other and the bus as obstacles.
        ai->obstacleLayers = eng::LayerBit(vehicle::testmap::kTrafficLayer) |
                             eng::LayerBit(vehicle::testmap::kPlayerLayer);
    }

    auto* camera = scene.CreateObject("Main Camera")->AddComponent<vehicle::ChaseCamera>();
    camera->target = bus->transform();

    auto* director = scene.CreateObject("Vehicle Demo")->AddComponent<VehicleDemoDirector>();
    director->bus = bus->GetComponent<vehicle::VehicleController>();
    director->loop = map.loop;
}

}  // namespace

void RegisterVehicleDemo(eng::SceneManager& scenes) {
    scenes.Register("VehicleDemo", BuildVehicleDemo);
}

}  // namespace app
