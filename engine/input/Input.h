#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class DeviceType { Desktop, Handheld };

/// One finger (or the mouse, as pointer id -1) in screen pixels, origin at the bottom left.
struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

/// Game-controller state, normalised: sticks -1..1, triggers 0..1.
struct GamepadState {
    bool connected = false;
    float leftX = 0, leftY = 0, rightX = 0, rightY = 0, leftTrigger = 0, rightTrigger = 0;
    std::array<bool, 16> buttons{};
};

/// Collects platform events (keys, mouse, touches, tilt, gamepad, text) and turns them into
/// per-frame state at the start of each frame. The window loop and test scripts feed it.
class InputSystem : public EngineSystem {
public:
    // Feeding, from the platform layer or a test.
    void QueueKey(KeyCode key, bool down);
    void QueueMouseMove(Vec2 position);
    void QueueMouseButton(MouseButton button, bool down);
    void QueueScroll(Vec2 delta);
    void QueueTouch(int fingerId, Vec2 position, bool down, bool up);
    void QueueText(std::string utf8);
    void SetAcceleration(Vec3 a) { acceleration_ = a; }
    void SetGamepad(const GamepadState& pad) { gamepad_ = pad; }
    void SetDeviceType(DeviceType type) { deviceType_ = type; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    /// A feeder runs at the very start of every frame, before queued events are applied, so what
    /// it queues counts in that frame (scripted input, replays).
    void AddFeeder(std::function<void(InputSystem&)> feeder) {
        feeders_.push_back(std::move(feeder));
    }

    // Reading, by behaviours (through the Input facade).
    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return pressed_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return released_[Index(key)]; }
    bool anyKeyDown() const;
    Vec2 mousePosition() const { return mouse_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    bool GetMouseButton(MouseButton b) const { return mouseHeld_[static_cast<size_t>(b)]; }
    bool GetMouseButtonDown(MouseButton b) const { return mousePressed_[static_cast<size_t>(b)]; }
    bool GetMouseButtonUp(MouseButton b) const { return mouseReleased_[static_cast<size_t>(b)]; }
    Vec2 mouseScrollDelta() const { return scroll_; }
    const std::vector<Touch>& touches() const { return touches_; }
    const std::string& inputString() const { return text_; }
    Vec3 acceleration() const { return acceleration_; }
    const GamepadState& gamepad() const { return gamepad_; }
    DeviceType deviceType() const { return deviceType_; }
    Vec2 screenSize() const { return screenSize_; }

    void FrameStart() override;

private:
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    struct TouchEvent {
        int id;
        Vec2 position;
        bool down, up;
    };
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

    std::vector<std::function<void(InputSystem&)>> feeders_;
    std::vector<KeyEvent> keyQueue_;
    std::vector<std::pair<MouseButton, bool>> buttonQueue_;
    std::vector<TouchEvent> touchQueue_;
    std::string textQueue_;
    Vec2 mouseQueued_{0, 0};
    bool mouseMoved_ = false;
    Vec2 scrollQueued_{0, 0};

    std::array<bool, kKeys> held_{}, pressed_{}, released_{};
    std::array<bool, 3> mouseHeld_{}, mousePressed_{}, mouseReleased_{};
    Vec2 mouse_{0, 0}, mouseDelta_{0, 0}, scroll_{0, 0};
    std::vector<Touch> touches_;
    std::string text_;
    Vec3 acceleration_{0, -1, 0};
    GamepadState gamepad_;
    DeviceType deviceType_ = DeviceType::Desktop;
    Vec2 screenSize_{1920, 1080};
};

/// Static face of the running engine's InputSystem. With no input system every read is "nothing
/// pressed", so headless runs without one still work.
struct Input {
    static InputSystem* System();
    static bool GetKey(KeyCode k) { return System() && System()->GetKey(k); }
    static bool GetKeyDown(KeyCode k) { return System() && System()->GetKeyDown(k); }
    static bool GetKeyUp(KeyCode k) { return System() && System()->GetKeyUp(k); }
    static Vec2 mousePosition() { return System() ? System()->mousePosition() : Vec2(0); }
    static bool GetMouseButton(MouseButton b) { return System() && System()->GetMouseButton(b); }
    static bool GetMouseButtonDown(MouseButton b) {
        return System() && System()->GetMouseButtonDown(b);
    }
    static bool GetMouseButtonUp(MouseButton b) {
        return System() && System()->GetMouseButtonUp(b);
    }
    static int touchCount() { return System() ? static_cast<int>(System()->touches().size()) : 0; }
    static Touch GetTouch(int i) { return System()->touches().at(static_cast<size_t>(i)); }
    static Vec3 acceleration() { return System() ? System()->acceleration() : Vec3(0, -1, 0); }
    static DeviceType deviceType() {
        return System() ? System()->deviceType() : DeviceType::Desktop;
    }
};

}  // namespace eng
