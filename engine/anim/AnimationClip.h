#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Keyframe {
    float time = 0;  ///< seconds into the clip
    float value = 0;
};

/// Values over time, held before the first key and after the last. Between keys they run in
/// straight lines, or, when `smooth`, on a curve that eases out of the first key and into the
/// last (a camera flight or a swinging door starts and stops gently).
struct AnimationCurve {
    std::vector<Keyframe> keys;  ///< sorted by time
    bool smooth = false;
    float Evaluate(float time) const;
    float endTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

/// What a curve drives on its target object.
enum class AnimatedChannel {
    PositionX,
    PositionY,
    PositionZ,  ///< local position, metres
    RotationX,
    RotationY,
    RotationZ,  ///< local Euler angles, degrees
    ScaleX,
    ScaleY,
    ScaleZ,  ///< local scale
    Float,   ///< a named float of a component (see AnimatedFloats)
};

/// One curve bound to a child of the animated object by path ("Door/LeftLeaf"; empty: the object
/// itself) and a channel; `property` names the float for AnimatedChannel::Float.
struct AnimationBinding {
    std::string path;
    AnimatedChannel channel = AnimatedChannel::PositionX;
    std::string property;
    AnimationCurve curve;
};

/// A named operation called on the animated object's behaviours (GameObject::SendMessage) when
/// playback crosses `time`.
struct AnimationEvent {
    float time = 0;
    std::string function;
};

/// Keyed transforms and floats of an object tree, plus timed events. Channels that are not keyed
/// keep the value they had when the state started. Shared between animators.
class AnimationClip {
public:
    std::string name;
    bool loop = false;

    void SetCurve(std::string path, AnimatedChannel channel, AnimationCurve curve);
    void SetFloatCurve(std::string path, std::string property, AnimationCurve curve);
    /// Keys all three local position channels of `path` at once (eased when `smooth`).
    void SetPositionKeys(const std::string& path, const std::vector<std::pair<float, Vec3>>& keys,
                         bool smooth = false);
    /// Keys all three local Euler angles (degrees) of `path` at once (eased when `smooth`).
    void SetRotationKeys(const std::string& path, const std::vector<std::pair<float, Vec3>>& keys,
                         bool smooth = false);
    void AddEvent(float time, std::string function);
    /// Overrides the length; otherwise it is the time of the last key or event.
    void SetLength(float seconds) { length_ = seconds; }

    /// Seconds; SetLength's value when given.
    float length() const;
    const std::vector<AnimationBinding>& bindings() const { return bindings_; }
    /// Sorted by time.
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::vector<AnimationBinding> bindings_;
    std::vector<AnimationEvent> events_;
    float length_ = -1;
};

}  // namespace eng
