/*
 * Builds keyframe clips and samples them. Curves are sorted by time as they enter a clip, and the
 * key search in Evaluate relies on that order; events are kept in time order too. A binding is
 * replaced where it stands or appended, so an index that an Animator holds keeps its path and
 * channel.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace eng {

// An empty curve gives 0. Past the end checks the time lies strictly between the first and last
// key, so the search finds a next key with another before it. With keys (0, 0) and (2, 10), time
// 0.5 gives t = 0.25 and so 2.5 in a straight line, or 1.5625 when smooth.
float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float t = span > 0 ? (time - prev->time) / span : 1.0f;
    if (!smooth) return prev->value + (next->value - prev->value) * t;
    // Cubic Hermite: inner keys take the slope between their neighbours, end keys a flat one.
    const auto slope = [&](std::vector<Keyframe>::const_iterator k) {
        if (k == keys.begin() || k + 1 == keys.end()) return 0.0f;
        const float dt = (k + 1)->time - (k - 1)->time;
        return dt > 0 ? ((k + 1)->value - (k - 1)->value) / dt : 0.0f;
    };
    const float t2 = t * t, t3 = t2 * t;
    // Slopes are in value per second while t runs from 0 to 1, so each is scaled by span.
    return (2 * t3 - 3 * t2 + 1) * prev->value + (t3 - 2 * t2 + t) * span * slope(prev) +
           (-2 * t3 + 3 * t2) * next->value + (t3 - t2) * span * slope(next);
}

void AnimationClip::SetCurve(std::string path, AnimatedChannel channel, AnimationCurve curve) {
    std::sort(curve.keys.begin(), curve.keys.end(),
              [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (auto& b : bindings_) {
        // Float is left out because this call has no property name to tell two such curves apart.
        if (b.path == path && b.channel == channel && channel != AnimatedChannel::Float) {
            b.curve = std::move(curve);
            return;
        }
    }
    bindings_.push_back({std::move(path), channel, {}, std::move(curve)});
}

void AnimationClip::SetFloatCurve(std::string path, std::string property, AnimationCurve curve) {
    std::sort(curve.keys.begin(), curve.keys.end(),
              [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (auto& b : bindings_) {
        if (b.path == path && b.channel == AnimatedChannel::Float && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    }
    bindings_.push_back(
        {std::move(path), AnimatedChannel::Float, std::move(property), std::move(curve)});
}

namespace {
// Needs the enum to list X, Y and Z in a row. An empty key list still makes three curves, which
// evaluate to 0.
void SetVec3Keys(AnimationClip& clip, const std::string& path, AnimatedChannel first,
                 const std::vector<std::pair<float, Vec3>>& keys, bool smooth) {
    for (int axis = 0; axis < 3; ++axis) {
        AnimationCurve curve;
        curve.smooth = smooth;
        for (const auto& [time, v] : keys) curve.keys.push_back({time, v[axis]});
        clip.SetCurve(path, static_cast<AnimatedChannel>(static_cast<int>(first) + axis),
                      std::move(curve));
    }
}
}  // namespace

void AnimationClip::SetPositionKeys(const std::string& path,
                                    const std::vector<std::pair<float, Vec3>>& keys, bool smooth) {
    SetVec3Keys(*this, path, AnimatedChannel::PositionX, keys, smooth);
}

void AnimationClip::SetRotationKeys(const std::string& path,
                                    const std::vector<std::pair<float, Vec3>>& keys, bool smooth) {
    SetVec3Keys(*this, path, AnimatedChannel::RotationX, keys, smooth);
}

void AnimationClip::AddEvent(float time, std::string function) {
    AnimationEvent e{std::max(0.0f, time), std::move(function)};
    // Searching for the first later event puts a new one after those of equal time, so they fire
    // in the order added.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, std::move(e));
}

float AnimationClip::length() const {
    // A negative length_ means none was set; then keys up to 1.5 and a last event at 2 give 2.
    if (length_ >= 0) return length_;
    float end = 0;
    for (const auto& b : bindings_) end = std::max(end, b.curve.endTime());
    if (!events_.empty()) end = std::max(end, events_.back().time);
    return end;
}

}  // namespace eng
