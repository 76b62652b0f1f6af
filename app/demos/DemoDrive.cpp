/*
 * Drives the bus with queued key events, so the run passes through the same input system as a
 * player's keys. A single coroutine holds and releases the keys in turn, and reads the speed back
 * from the vehicle to know when braking is done.
 */
#include "app/demos/DemoDrive.h"

#include <cstdio>

#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "packages/vehicle/VehicleController.h"

namespace app {

namespace {

class DemoDriver : public eng::Behaviour {
public:
    void Start() override { StartRoutine(Run()); }

private:
    // Each key queued down needs a matching up, or it stays held. Without an input system the
    // event is dropped.
    static void Key(eng::KeyCode key, bool down) {
        if (auto* in = eng::Input::System()) in->QueueKey(key, down);
    }
    // Looks the bus up on every call and gives 0 when there is no bus or controller.
    static float Speed() {
        eng::GameObject* bus = eng::FindWithTag("Player");
        auto* vc = bus ? bus->GetComponent<pkg::vehicle::VehicleController>() : nullptr;
        return vc ? vc->speedKmh() : 0.0f;
    }

    eng::Routine Run() {
        co_await eng::WaitForSecondsRealtime{1};
        std::printf("demo: level %d started, driving\n",
                    GameManager::ins ? GameManager::ins->currentLevel + 1 : 0);
        Key(eng::KeyCode::UpArrow, true);
        for (int s = 1; s <= 6; ++s) {
            co_await eng::WaitForSecondsRealtime{1};
            std::printf("demo: %d s, %.0f km/h\n", s, Speed());
        }
        Key(eng::KeyCode::UpArrow, false);
        Key(eng::KeyCode::DownArrow, true);
        // A missing bus reads as 0 km/h, so the wait then ends at once instead of hanging.
        co_await eng::WaitUntil{[] { return Speed() < 1.0f; }};
        Key(eng::KeyCode::DownArrow, false);
        std::printf("demo: stopped; pressing J\n");
        Key(eng::KeyCode::J, true);
        // Keeps J down for one frame, so that the press and the release do not fall into the same
        // one.
        co_await eng::NextFrame{};
        Key(eng::KeyCode::J, false);
        co_await eng::WaitForSecondsRealtime{9};  // the complete screen reveals its rows
        if (GameManager* gm = GameManager::ins) {
            const auto& r = gm->levelCompRewards;
            std::printf(
                "demo: level %d complete, reward %d (level %d + health %d + time %d), stars %d\n",
                gm->currentLevel + 1, r[3], r[0], r[1], r[2], gm->starsToShow + 1);
        }
        eng::Engine::Current().application().Quit();
    }
};

}  // namespace

void StartDemoDrive(eng::Engine& engine) {
    eng::GameObject* go = engine.scenes().persistentScene().CreateObject("Demo Driver");
    go->AddComponent<DemoDriver>();
}

}  // namespace app
