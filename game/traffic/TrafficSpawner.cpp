/*
 * Keeps a pool of ready-made cars and puts them on lanes one at a time. InstantiateAllCars has to
 * run in a scene before SpawnAICar can find anything to place there. The pool's references can
 * outlast the cars, so each use checks them first.
 */
#include "game/traffic/TrafficSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/TrafficNames.h"
#include "packages/vehicle/AIDriver.h"

void TrafficSpawner::InstantiateAllCars(eng::Scene& scene) {
    cars.clear();
    index = 0;
    // Each scene's pool starts a fresh, seeded picker, so that a play can be repeated exactly.
    _getRandomIndexForAICar = GetRandomIndexForAICar(kPickerSeed);
    eng::GameObject* holder = scene.Find(traffic::TrafficHolderName, true);
    eng::Transform* parent = holder ? holder->transform() : nullptr;
    for (const Template& make : templates) {
        // An empty template is skipped, so the pool can be smaller than the template list and
        // their indexes need not match.
        if (!make) continue;
        eng::GameObject* car = make(scene, parent);
        car->transform()->SetPositionAndRotation(eng::Vec3(0), eng::Quat(1, 0, 0, 0));
        car->SetActive(false);
        cars.emplace_back(car);
    }
}

bool TrafficSpawner::HasCars() const {
    for (const auto& car : cars)
        if (car.Get()) return true;
    return false;
}

eng::GameObject* TrafficSpawner::SpawnAICar(eng::Transform* point,
                                            pkg::vehicle::WaypointContainer* container,
                                            int waypointIndex) {
    // Drawn before the check on `point`, so a call with a null point still uses up a pick.
    index = _getRandomIndexForAICar.GenerateRandomNumber(static_cast<int>(cars.size()));
    if (index < 0 || !point) return nullptr;
    eng::GameObject* car = cars[static_cast<size_t>(index)].Get();
    if (!car) return nullptr;
    // Path and pose are set before activation because VisibilityMove restarts its slide in
    // OnEnable and reads the driver's waypoint there.
    if (auto* driver = car->GetComponent<pkg::vehicle::AIDriver>()) {
        driver->SetPath(container, waypointIndex);
        driver->SetEnabled(true);
    }
    car->transform()->SetPositionAndRotation(point->position(), point->rotation());
    // A reused car would otherwise carry over the speed and spin of its last run.
    if (auto* rb = car->GetComponent<eng::Rigidbody>()) {
        rb->SetVelocity(eng::Vec3(0));
        rb->SetAngularVelocity(eng::Vec3(0));
    }
    car->SetActive(true);
    return car;
}

void TrafficSpawner::DisableAllCars() {
    for (auto& car : cars)
        if (car) car->SetActive(false);
}
