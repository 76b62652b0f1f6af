#pragma once
#include <cstdint>

namespace eng {

/// The clock state the engine advances once per frame.
struct TimeState {
    double time = 0;                  // game time since start, scaled
    double unscaledTime = 0;          // capped frame times, unscaled
    double realtimeSinceStartup = 0;  // device time, never capped or scaled
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

/// Read access for behaviours, as a static facade over the running engine's clock.
/// Inside FixedUpdate, deltaTime() is the fixed step.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    /// 0 pauses: no fixed steps, frozen game-time waits; Update still runs.
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
    static TimeState& State();
};

}  // namespace eng
