#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

/// Handle of a running timed sequence; stale handles are harmless.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a timed sequence can wait for (co_await one of these inside a Routine).
struct NextFrame {};
/// Game time: frozen while the time scale is 0.
struct WaitForSeconds {
    float seconds;
};
/// Real time: runs on during a pause.
struct WaitForSecondsRealtime {
    float seconds;
};
/// Checked once per frame after Update.
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};
/// After the frame has been rendered.
struct EndOfFrame {};
/// After the next physics step.
struct FixedStep {};

enum class WaitKind : uint8_t {
    None,
    NextFrame,
    GameTime,
    RealTime,
    Until,
    EndOfFrame,
    FixedStep,
    Routine
};

/// The return type of a timed sequence: `Routine IETimer() { co_await WaitForSeconds{1}; }`.
/// Start it with Behaviour::StartRoutine; it runs to its first wait at once.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::function<bool()> predicate;
        bool predicateWanted = true;
        RoutineHandle waitFor;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(FixedStep);
        /// Waits until another sequence has finished.
        std::suspend_always await_transform(RoutineHandle other);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

}  // namespace eng
