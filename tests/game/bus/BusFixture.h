#pragma once
// The player bus root on the vehicle test map's flat ground, with real physics and animation,
// and the catalogues fresh from their data files.
#include "engine/anim/AnimationSystem.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/bus/BusSpawnManager.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/bus/PlayerBus.h"
#include "game/core/BusSelection.h"
#include "game/platform/Analytics.h"
#include "packages/analytics/EventLog.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/testmap/TestMap.h"
#include "tests/support/Harness.h"

namespace test {

struct BusRig {
    Harness h;
    pkg::analytics::MemoryEventLog events;
    BusSelection& buses = eng::DataAssets::Reset<BusSelection>();
    DriverSelection& drivers = eng::DataAssets::Reset<DriverSelection>();
    eng::GameObject* root = nullptr;
    BusSpawnManager* m = nullptr;
    eng::Vec3 start{0};

    /// Builds the root for bus `bus`; with `spawn` the body and driver come when the build ends,
    /// otherwise the test calls BusSpawn() itself.
    explicit BusRig(int bus = 0, bool spawn = true) {
        pkg::vehicle::VehicleSettings::Reset();
        h.engine().AddSystem<eng::PhysicsWorld>();
        h.engine().AddSystem<eng::AnimationSystem>();
        Analytics::Install(&events);
        buses.selectedBus = bus;
        h.Build([&](eng::Scene& s) {
            pkg::vehicle::testmap::BuildGround(s, 600, 12);
            eng::GameObject* cam = s.CreateObject("Main Camera");
            cam->SetTag("MainCamera");
            cam->AddComponent<eng::Camera>();
            CityMap::Place place;
            place.position = start;
            root = BuildPlayerBus(s, place);
            m = s.Find("Bus Spawn Manager")->GetComponent<BusSpawnManager>();
            m->spawnOnAwake = spawn;
        });
    }
    ~BusRig() { Analytics::Install(nullptr); }
    BusRig(const BusRig&) = delete;
    BusRig& operator=(const BusRig&) = delete;

    BusSpecificStuff* body() const { return BusSpecificStuff::Ins; }
    pkg::vehicle::VehicleController* controller() const {
        return root->GetComponent<pkg::vehicle::VehicleController>();
    }
    const BusData& record() const { return buses.buses[static_cast<size_t>(buses.selectedBus)]; }
    /// Pedals as an outside driver's (throttle, brake 0..1; steer -1..1).
    void Pedals(float throttle, float brake, float steer = 0) {
        controller()->externalControl = true;
        controller()->SetInputs({throttle, brake, steer, 0});
    }
};

}  // namespace test
