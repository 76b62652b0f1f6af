#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/input/Input.h"

namespace eng {

/// A recorded input sequence for tests and demos: events keyed by frame number, fed into the
/// InputSystem at the start of that frame. Replaying the same script gives the same run.
/// Must outlive the engine's frames it feeds.
class ScriptedInput {
public:
    explicit ScriptedInput(InputSystem& input);

    void KeyDownAt(uint64_t frame, KeyCode key);
    void KeyUpAt(uint64_t frame, KeyCode key);
    /// Press on `frame`, release `frames` later.
    void TapAt(uint64_t frame, KeyCode key, uint64_t frames = 1);
    void HoldBetween(uint64_t from, uint64_t to, KeyCode key);
    void At(uint64_t frame, std::function<void(InputSystem&)> action);

private:
    void Feed(InputSystem& input);
    std::multimap<uint64_t, std::function<void(InputSystem&)>> events_;
};

}  // namespace eng
