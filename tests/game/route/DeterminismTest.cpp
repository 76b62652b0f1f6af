// Two plays of the same career level by the autopilot, each in a fresh engine with a fixed frame
// time, must end in the same state and pass through the same states on the way: nothing in a
// play may depend on the wall clock, on addresses or on the order of an unordered container.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "engine/core/DataAssets.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/core/LevelDataContainer.h"
#include "game/core/PrefKeys.h"
#include "game/level/GameManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/StartLevel.h"
#include "game/level/TicketScreen.h"
#include "game/scenes/GameBoot.h"
#include "tests/support/Harness.h"

namespace {

/// FNV-1a over the exact bits of what it is fed: the smallest difference changes it.
struct StateHash {
    uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    void Add(float f) { Bytes(&f, sizeof f); }
    void Add(int i) { Bytes(&i, sizeof i); }
    void Add(eng::Vec3 v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(eng::Quat q) { Add(q.x), Add(q.y), Add(q.z), Add(q.w); }
};

struct Checkpoint {
    std::string what;
    uint64_t hash;
    bool operator==(const Checkpoint&) const = default;
};

/// The bus's pose and velocity, the level timer, the cash, the current stop and where every
/// passenger of the level stands.
uint64_t HashOfPlay(eng::Scene& scene, test::Harness& h) {
    StateHash s;
    LevelsManager* route = LevelsManager::ins;
    eng::GameObject* bus = scene.FindWithTag("Player");
    s.Add(bus->transform()->position());
    s.Add(bus->transform()->rotation());
    if (auto* body = bus->GetComponent<eng::Rigidbody>()) {
        s.Add(body->velocity());
        s.Add(body->angularVelocity());
    }
    s.Add(LevelsManager::totalSecondsElapsed);
    s.Add(h.prefs().GetInt(keys::totalCash, 0));
    s.Add(route->currentBusStop);
    for (const PedestrianManager& group : route->Current().pedestrianManager)
        for (const auto& p : group.pedestrians) {
            s.Add(p->activeInHierarchy() ? 1 : 0);
            s.Add(p->transform()->position());
        }
    return s.value;
}

/// One play from the start button to the end of the complete screen's reward sequence.
std::vector<Checkpoint> Play(int level) {
    eng::DataAssets::ResetAll();  // as a new process starts
    LevelsManager::totalSecondsElapsed = 0;
    test::Harness h(1.0 / 60.0);
    BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
    StartLevel(h.engine(), LevelChoice::Career(level), StartPress::Now);
    h.Step(2);
    app::Autopilot* pilot = app::AttachAutopilot(h.scene());
    EXPECT_NE(pilot, nullptr);
    if (!pilot) return {};

    std::vector<Checkpoint> seen;
    auto note = [&](std::string what) {
        seen.push_back({std::move(what), HashOfPlay(h.scene(), h)});
    };
    pilot->onReachedTarget = [&](app::Autopilot& p) {
        note("target " + std::to_string(p.targetsReached()));
    };
    int frames = 0;
    const bool completed = h.StepUntil(
        [&] {
            if (++frames % 1200 == 0) note("frame " + std::to_string(frames));
            return GameManager::ins->Canvas[2]->activeSelf();
        },
        600);
    EXPECT_TRUE(completed) << "the autopilot did not finish level " << level + 1;
    note("complete");
    h.StepSeconds(8.5);
    note("reward sequence shown");
    return seen;
}

TEST(Determinism, TheSameAutopilotPlayGivesTheSameStatesTwice) {
    const int level = 1;  // a pick-up stop and the drop-off
    const std::vector<Checkpoint> first = Play(level);
    const std::vector<Checkpoint> second = Play(level);
    ASSERT_GE(first.size(), 5u) << "stops, timed checkpoints and the end";
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].what, second[i].what) << "checkpoint " << i;
        ASSERT_EQ(first[i].hash, second[i].hash) << "the plays part at " << first[i].what;
    }
}

}  // namespace
