/*
 * Replays scheduled actions through a feeder that, each frame, runs those stored under the current
 * frame number.
 */
#include "engine/input/ScriptedInput.h"

namespace eng {

ScriptedInput::ScriptedInput(InputSystem& input) {
    // The feeder keeps this object's address, so the script must stay in place while frames run.
    input.AddFeeder([this](InputSystem& in) { Feed(in); });
}

void ScriptedInput::KeyDownAt(uint64_t frame, KeyCode key) {
    At(frame, [key](InputSystem& in) { in.QueueKey(key, true); });
}

void ScriptedInput::KeyUpAt(uint64_t frame, KeyCode key) {
    At(frame, [key](InputSystem& in) { in.QueueKey(key, false); });
}

void ScriptedInput::TapAt(uint64_t frame, KeyCode key, uint64_t frames) {
    KeyDownAt(frame, key);
    KeyUpAt(frame + frames, key);
}

// From 10 to 15, the key is held in frames 10 to 14 and its release shows in 15.
void ScriptedInput::HoldBetween(uint64_t from, uint64_t to, KeyCode key) {
    KeyDownAt(from, key);
    KeyUpAt(to, key);
}

void ScriptedInput::At(uint64_t frame, std::function<void(InputSystem&)> action) {
    events_.emplace(frame, std::move(action));
}

void ScriptedInput::Feed(InputSystem& input) {
    // The engine counts the frame before its systems start it, so this is the frame now starting.
    const uint64_t frame = Engine::Current().time().frameCount;
    // A multimap keeps equal keys in insertion order, so actions of one frame run as they were
    // added.
    auto [begin, end] = events_.equal_range(frame);
    for (auto it = begin; it != end; ++it) it->second(input);
}

}  // namespace eng
