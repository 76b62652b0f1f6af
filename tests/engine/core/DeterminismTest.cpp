/*
 * Checks that equal input leaves an equal scene, down to the last bit. Driver turns keys and time
 * into movement and timed spawning, RunScripted plays a key script for 300 frames in a new
 * harness, and Hash folds the resulting scene into one number. Nothing but that number is compared
 * between runs.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

namespace {

/// Moves with the arrow keys, spawns a marker every 0.3 s and retires markers after a while, so
/// input, time, sequences, delayed calls and destruction all feed the final state.
class Driver : public eng::Behaviour {
public:
    void Start() override { StartRoutine(Spawn()); }
    void Update() override {
        float dx = 0;
        if (eng::Input::GetKey(eng::KeyCode::RightArrow)) dx += 1;
        if (eng::Input::GetKey(eng::KeyCode::LeftArrow)) dx -= 1;
        transform()->Translate({dx * 3 * eng::Time::deltaTime(), 0, eng::Time::deltaTime()});
        transform()->Rotate({0, 10 * dx * eng::Time::deltaTime(), 0});
    }

private:
    eng::Routine Spawn() {
        // The loop has no end of its own; each co_await hands control back to the engine until the
        // wait is over.
        for (int i = 0;; ++i) {
            co_await eng::WaitForSeconds{0.3f};
            auto* m = eng::ActiveScene().CreateObject("marker" + std::to_string(i));
            m->transform()->SetPosition(transform()->position());
            // Markers 0, 3, 6 and so on are destroyed a second after they appear; the others stay
            // in the scene.
            if (i % 3 == 0) eng::Destroy(m, 1.0f);
        }
    }
};

// Folds names, positions and rotations byte by byte with xor and multiply. The result depends on
// the order of visits, so a change in root or child order alters it even when the objects are the
// same.
uint64_t Hash(eng::Scene& scene) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    std::vector<eng::GameObject*> stack(scene.roots().begin(), scene.roots().end());
    while (!stack.empty()) {
        eng::GameObject* go = stack.back();
        stack.pop_back();
        mix(go->name().data(), go->name().size());
        const eng::Vec3 p = go->transform()->position();
        const eng::Quat q = go->transform()->rotation();
        // Raw float bytes go in, so even a difference in the last bit shows up.
        mix(&p, sizeof p);
        mix(&q, sizeof q);
        for (eng::Transform* c : go->transform()->children()) stack.push_back(c->gameObject());
    }
    return h;
}

uint64_t RunScripted(bool holdLeftLonger) {
    test::Harness h;
    h.Load("Determinism", [](eng::Scene& s) { s.CreateObject("driver")->AddComponent<Driver>(); });
    auto& sc = h.script();
    sc.HoldBetween(10, 80, eng::KeyCode::RightArrow);
    sc.HoldBetween(100, holdLeftLonger ? 161 : 160, eng::KeyCode::LeftArrow);
    sc.TapAt(200, eng::KeyCode::RightArrow, 3);
    h.Step(300);
    return Hash(h.scene());
}

TEST(Determinism, SameInputsGiveTheSameStateHash) {
    const uint64_t first = RunScripted(false);
    EXPECT_EQ(RunScripted(false), first);
    // The hash does see the inputs: one frame more of a key changes it.
    EXPECT_NE(RunScripted(true), first);
}

}  // namespace
