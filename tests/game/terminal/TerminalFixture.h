#pragma once
// A real gameplay scene of a career level, started as a player starts it (the start button
// pressed), headless with physics and navigation, and the way a test brings the bus into a
// terminal's bay.
#include "engine/core/DataAssets.h"
#include "engine/core/Find.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/BusStops.h"
#include "game/level/LevelsManager.h"
#include "game/level/PathRenderer.h"
#include "game/level/RouteData.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "game/terminal/FirstTerminal.h"
#include "game/terminal/TerminalDeparture.h"
#include "packages/vehicle/VehicleController.h"
#include "tests/support/Harness.h"

namespace terminaltest {

struct TerminalLevel {
    test::Harness h;
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();
    PathRenderer* line = nullptr;
    eng::GameObject* bus = nullptr;
    pkg::vehicle::VehicleController* car = nullptr;
    LevelsManager* route = nullptr;

    explicit TerminalLevel(int level) {
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        StartLevel(h.engine(), LevelChoice::Career(level), StartPress::Now);
        h.Step(30);  // set up and settle on the suspension
        line = h.scene().FindObjectOfType<PathRenderer>(true);
        bus = h.scene().FindWithTag("Player");
        car = bus ? bus->GetComponent<pkg::vehicle::VehicleController>() : nullptr;
        route = LevelsManager::ins;
    }
    AllLevels& entry() { return route->Current(); }
    eng::Rigidbody* body() { return bus->GetComponent<eng::Rigidbody>(); }
    /// Brings the bus, rolling, to a little short of a terminal's bay so it drives in.
    void DriveInto(eng::Transform* box) {
        const eng::Vec3 at = box->position() + box->rotation() * eng::Vec3(0, 0.2f, -14);
        bus->transform()->SetPositionAndRotation(at, box->rotation());
        if (eng::Rigidbody* rb = body()) {
            rb->MovePosition(at);
            rb->MoveRotation(box->rotation());
            rb->SetVelocity(box->rotation() * eng::Vec3(0, 0, 5));
        }
    }
    /// Brings the bus to rest in a stop's bay, as a driver pulls up there.
    void PullUpAt(eng::Transform* stop) {
        const eng::Vec3 at = stop->position() + eng::Vec3(0, 0.2f, 0);
        bus->transform()->SetPositionAndRotation(at, stop->rotation());
        if (eng::Rigidbody* rb = body()) {
            rb->MovePosition(at);
            rb->MoveRotation(stop->rotation());
            rb->SetVelocity(eng::Vec3(0));
        }
    }
};

}  // namespace terminaltest
