#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class GameObject;
class Transform;

enum class AnimatorUpdateMode {
    Normal,        ///< game time: follows Time.timeScale
    UnscaledTime,  ///< device time: runs on while the game is paused (menus)
};

/// A state machine of named states, each optionally playing a clip, with transitions fired by
/// triggers or by a clip reaching its end. It advances once per frame in the AnimationSystem
/// (FrameEnd, after LateUpdate): triggers are looked at, time moves on, events whose time was
/// crossed are sent to the object's behaviours, and the clip's pose is applied.
/// The first state added is where it starts; its state survives being disabled.
class Animator : public Component {
public:
    /// The identifier of a state or trigger name (32-bit FNV-1a).
    static int StringToHash(std::string_view name);

    float speed = 1;  ///< multiplies every state's speed; 0 freezes it
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// Adds a state, or gives the state of that name a new clip and speed. Usually called by a
    /// scene builder or a template; the first state added becomes the current one.
    void AddState(std::string name, std::shared_ptr<AnimationClip> clip = nullptr,
                  float stateSpeed = 1);
    /// From state `from` (empty: from any state) to `to` when `trigger` is set (empty: when the
    /// state's clip reaches its end, for clips that do not loop).
    void AddTransition(std::string from, std::string to, std::string trigger);
    bool HasState(std::string_view name) const { return FindState(StringToHash(name)) >= 0; }

    /// Enters the state from its start. An unknown name logs a warning and changes nothing.
    void Play(std::string_view state);
    void Play(int stateHash);
    void SetTrigger(std::string_view trigger) { SetTrigger(StringToHash(trigger)); }
    void SetTrigger(int triggerHash);
    void ResetTrigger(std::string_view trigger) { ResetTrigger(StringToHash(trigger)); }
    void ResetTrigger(int triggerHash);
    bool IsTriggerSet(std::string_view trigger) const;

    /// Empty before any state exists.
    const std::string& currentStateName() const;
    int currentStateHash() const;
    bool IsInState(std::string_view name) const { return currentStateHash() == StringToHash(name); }
    /// Seconds played in the current state (after speeds); does not wrap for looping clips.
    float stateTime() const { return static_cast<float>(time_); }
    /// stateTime over the clip length (1 = one full play), 0 for a state without a clip.
    float normalizedTime() const;
    /// Bumps on every state entry, so followers (figures) notice a restart of the same state.
    uint32_t stateSerial() const { return serial_; }

    /// Called by the AnimationSystem once per frame with the frame's scaled and unscaled time.
    void Advance(float scaledDt, float unscaledDt);

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    struct State {
        std::string name;
        int hash = 0;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1;
    };
    struct Transition {
        int from = 0;  // 0: any state
        int to = 0;
        int trigger = 0;  // 0: at the clip's end
    };
    /// A clip's curves bound to the transforms and floats they drive.
    struct Bound {
        size_t binding = 0;  // index into the clip's bindings, which only ever grow
        Ref<GameObject> target;
        float* value = nullptr;  // for float channels
        Vec3 basePosition{0}, baseEuler{0}, baseScale{1};
    };

    int FindState(int hash) const;
    void Enter(int index);
    void Bind();
    bool TakeTriggerTransition();
    bool TakeExitTransition();
    void FireEvents(double from, double to);
    void ApplyPose();
    /// Writes the curves bound to one target (starting at bound_[first]); returns the next index.
    size_t PoseTarget(size_t first, const AnimationClip& clip, float t);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<int> triggers_;
    int current_ = -1;
    double time_ = 0;
    bool fresh_ = true;       // entered and not advanced yet: events at time 0 still due
    bool needsBind_ = false;  // bound at the first pose, when the object tree is complete
    uint32_t serial_ = 0;
    std::vector<Bound> bound_;
    int registryIndex_ = -1;
    friend class AnimationSystem;
};

}  // namespace eng
