/*
 * Plays one state's clip at a time on an object tree and switches states on triggers or at a
 * clip's end. Advance takes a trigger transition, moves the time, fires the crossed events, takes
 * an exit transition and writes the pose. Enter restarts the time, drops the bindings and raises
 * serial_, which tells code that called out to an event that the state changed under it. Bindings
 * are resolved late, just before a pose is written, so base values come from the objects as they
 * stand then.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatedFloats.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace eng {

// FNV-1a over the name's bytes, in unsigned arithmetic that wraps. Reading them as unsigned char
// keeps bytes above 127 from being sign-extended into the upper bits.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::EngineEnable() {
    if (AnimationSystem* system = AnimationSystem::Current())
        system->Register(this);
    else
        log::Warn("animator on {}: the engine has no AnimationSystem, so it will not play",
                  gameObject()->name());
}

void Animator::EngineDisable() {
    if (AnimationSystem* system = AnimationSystem::Current()) system->Unregister(this);
}

void Animator::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float stateSpeed) {
    const int hash = StringToHash(name);
    if (int i = FindState(hash); i >= 0) {
        states_[static_cast<size_t>(i)].clip = std::move(clip);
        states_[static_cast<size_t>(i)].speed = stateSpeed;
        // The old bindings index into the replaced clip, so they are resolved again; the playback
        // time runs on.
        if (i == current_) {
            bound_.clear();
            needsBind_ = true;
        }
        return;
    }
    states_.push_back({std::move(name), hash, std::move(clip), stateSpeed});
    if (current_ < 0) Enter(0);
}

void Animator::AddTransition(std::string from, std::string to, std::string trigger) {
    // Zero as from means any state, though only for triggered transitions; zero as trigger means
    // at the clip's end.
    transitions_.push_back({from.empty() ? 0 : StringToHash(from), StringToHash(to),
                            trigger.empty() ? 0 : StringToHash(trigger)});
}

int Animator::FindState(int hash) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

void Animator::Play(std::string_view state) {
    const int i = FindState(StringToHash(state));
    if (i < 0) {
        log::Warn("animator on {}: no state named \"{}\"; add it with AddState first",
                  gameObject() ? gameObject()->name() : std::string("?"), state);
        return;
    }
    Enter(i);
}

void Animator::Play(int stateHash) {
    const int i = FindState(stateHash);
    if (i < 0) {
        log::Warn("animator on {}: no state with hash {}",
                  gameObject() ? gameObject()->name() : std::string("?"), stateHash);
        return;
    }
    Enter(i);
}

void Animator::SetTrigger(int triggerHash) {
    // A trigger is held once however often it is set, and stays until a transition takes it or it
    // is reset.
    if (std::find(triggers_.begin(), triggers_.end(), triggerHash) == triggers_.end())
        triggers_.push_back(triggerHash);
}

void Animator::ResetTrigger(int triggerHash) {
    std::erase(triggers_, triggerHash);
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    return std::find(triggers_.begin(), triggers_.end(), StringToHash(trigger)) != triggers_.end();
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

int Animator::currentStateHash() const {
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].hash : 0;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const auto& clip = states_[static_cast<size_t>(current_)].clip;
    const float length = clip ? clip->length() : 0.0f;
    // Not wrapped: a looping clip of 2 seconds reads 2.5 after 5 seconds.
    return length > 0 ? static_cast<float>(time_ / length) : 0.0f;
}

void Animator::Enter(int index) {
    current_ = index;
    time_ = 0;
    fresh_ = true;
    // Raised even when the same state is entered again, so a restart from within an event is
    // noticed as well.
    ++serial_;
    bound_.clear();
    needsBind_ = true;
}

void Animator::Bind() {
    bound_.clear();
    needsBind_ = false;
    const auto& clip = states_[static_cast<size_t>(current_)].clip;
    if (!clip || !gameObject()) return;
    for (size_t index = 0; index < clip->bindings().size(); ++index) {
        const AnimationBinding& b = clip->bindings()[index];
        Transform* t = b.path.empty() ? transform() : transform()->Find(b.path);
        if (!t) continue;  // a missing child is skipped, as the clip may serve several models
        Bound out;
        out.binding = index;
        out.target = t->gameObject();
        // These values stand in for the axes the clip does not key, until the next Bind.
        out.basePosition = t->localPosition();
        out.baseEuler = t->localEulerAngles();
        out.baseScale = t->localScale();
        if (b.channel == AnimatedChannel::Float) {
            for (const auto& c : t->gameObject()->components())
                if (auto* floats = dynamic_cast<AnimatedFloats*>(c.get()))
                    if ((out.value = floats->AnimatedFloat(b.property))) break;
            if (!out.value) continue;
        }
        bound_.push_back(out);
    }
}

// Transitions are tried in the order added, and at most one is taken per call. The trigger is used
// up only once the target state is found, so one that matches nothing yet stays set for a later
// frame.
bool Animator::TakeTriggerTransition() {
    if (triggers_.empty() || current_ < 0) return false;
    const int here = states_[static_cast<size_t>(current_)].hash;
    for (const Transition& t : transitions_) {
        if (t.trigger == 0 || (t.from != 0 && t.from != here)) continue;
        auto set = std::find(triggers_.begin(), triggers_.end(), t.trigger);
        if (set == triggers_.end()) continue;
        const int target = FindState(t.to);
        if (target < 0) continue;
        triggers_.erase(set);
        Enter(target);
        return true;
    }
    return false;
}

// Only a clip that does not loop and has run its length can exit, and from must name this very
// state. Time beyond the end is dropped, as Enter starts the next state at 0.
bool Animator::TakeExitTransition() {
    const State& s = states_[static_cast<size_t>(current_)];
    if (!s.clip || s.clip->loop || time_ < s.clip->length()) return false;
    for (const Transition& t : transitions_) {
        if (t.trigger != 0 || t.from != s.hash) continue;
        if (const int target = FindState(t.to); target >= 0) {
            // The clip's last pose is where the next state starts from.
            if (needsBind_) Bind();
            ApplyPose();
            Enter(target);
            return true;
        }
    }
    return false;
}

// Fires events later than from and up to and including to, so one on the border of two steps fires
// once. An event at time 0 fails that test on a state's first step, hence the fresh_ case. Time is
// not wrapped for loops: with length 2, an event at 0.5 and a step from 1.9 to 2.6, lap 0 puts it
// at 0.5, already past, and lap 1 at 2.5, which fires.
void Animator::FireEvents(double from, double to) {
    const auto clip = states_[static_cast<size_t>(current_)].clip;  // kept alive while we call out
    if (!clip || clip->events().empty()) return;
    const double length = clip->length();
    const uint32_t serial = serial_;
    // Walk the crossed span cycle by cycle, so a looping clip fires its events on every lap.
    double lap = (clip->loop && length > 0) ? std::floor(std::max(from, 0.0) / length) : 0;
    while (true) {
        const double base = lap * length;
        for (const AnimationEvent& e : clip->events()) {
            const double at = base + e.time;
            const bool crossed = (at > from || (fresh_ && at == 0 && from == 0)) && at <= to;
            if (!crossed) continue;
            gameObject()->SendMessage(e.function);
            // The receiver may have switched state or turned us off: the rest is not ours.
            if (serial != serial_ || !isActiveAndEnabled()) return;
        }
        if (!clip->loop || length <= 0 || base + length > to) break;
        lap += 1;
    }
}

// Handles the run of neighbouring entries that share a target and returns the index after it. If
// one axis of a position, rotation or scale is keyed, the other two are written with their base
// values; a group without curves is left alone. When the target is gone the run is still walked,
// but nothing is written.
size_t Animator::PoseTarget(size_t first, const AnimationClip& clip, float t) {
    GameObject* target = bound_[first].target.Get();
    Vec3 position = bound_[first].basePosition, euler = bound_[first].baseEuler,
         scale = bound_[first].baseScale;
    bool moved = false, turned = false, scaled = false;
    size_t j = first;
    for (; j < bound_.size() && bound_[j].target == bound_[first].target; ++j) {
        const AnimationBinding& binding = clip.bindings()[bound_[j].binding];
        const float v = binding.curve.Evaluate(t);
        // The enum order gives the axis: RotationY is 4, and 4 - 3 = 1 is y.
        const int c = static_cast<int>(binding.channel);
        if (binding.channel == AnimatedChannel::Float) {
            if (target) *bound_[j].value = v;
        } else if (c <= static_cast<int>(AnimatedChannel::PositionZ)) {
            position[c] = v, moved = true;
        } else if (c <= static_cast<int>(AnimatedChannel::RotationZ)) {
            euler[c - 3] = v, turned = true;
        } else {
            scale[c - 6] = v, scaled = true;
        }
    }
    if (target) {
        Transform* tr = target->transform();
        if (moved) tr->SetLocalPosition(position);
        if (turned) tr->SetLocalRotation(math::Euler(euler));
        if (scaled) tr->SetLocalScale(scale);
    }
    return j;
}

void Animator::ApplyPose() {
    // Entries exist only for the current state's present clip, so past this check the clip is not
    // null.
    if (bound_.empty()) return;
    const State& s = states_[static_cast<size_t>(current_)];
    const float length = s.clip->length();
    float t = static_cast<float>(time_);
    if (s.clip->loop && length > 0) t = std::fmod(t, length);
    // Each target gets its transform channels written once, after all its curves are read.
    for (size_t i = 0; i < bound_.size();) i = PoseTarget(i, *s.clip, t);
}

void Animator::Advance(float scaledDt, float unscaledDt) {
    if (current_ < 0) return;
    // Comes before dt so that the new state's speed counts, and outside the dt check so that
    // triggers work while time stands still.
    TakeTriggerTransition();
    const float dt = (updateMode == AnimatorUpdateMode::Normal ? scaledDt : unscaledDt) * speed *
                     states_[static_cast<size_t>(current_)].speed;
    if (dt > 0) {
        const double from = time_;
        time_ += dt;
        const uint32_t serial = serial_;
        FireEvents(from, time_);
        fresh_ = false;
        // An event may have entered another state or disabled the animator; the pose is then left
        // to a later Advance.
        if (serial != serial_ || !isActiveAndEnabled()) return;
        TakeExitTransition();
    }
    // After an exit transition this binds the new state on top of the old clip's last pose and
    // shows its time 0 in the same frame.
    if (needsBind_) Bind();
    ApplyPose();
}

}  // namespace eng
