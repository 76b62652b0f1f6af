/*
 * Builds a jointed low-poly figure and poses it procedurally. BuildFigure creates the joint
 * objects from a layout table, next to an Animator whose states carry no clips and a FigurePose.
 * On each call, Pose reads the animator's state name, time and serial, turns them into target
 * joint angles, blends from the posture last shown after a state entry, and writes the result to
 * the joints. FigurePart, the layout table, the name table and a posture's angles share one order,
 * so an index means the same part in all of them.
 */
#include "engine/anim/Figure.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {

/// Where each joint sits on its parent, and the box of its part, for a 1.75 m figure.
struct PartLayout {
    FigurePart part;
    int parent;  // index into kLayout, -1: the figure's root
    Vec3 offset;
    Vec3 size;
    Vec3 centre;  // of the box, from the joint
};

constexpr float kReferenceHeight = 1.75f;
// Leg length of the layout: 0.02 down to the thigh joint, 0.46 to the knee and 0.47 of shin make
// 0.95, which puts the soles at the root's origin.
constexpr float kStandingHips = 0.95f;
// Leaves the thighs just above the origin when they lie flat: 0.1 less 0.02 for the joint and
// 0.075 for half a thigh's thickness is 0.005.
constexpr float kSittingHips = 0.1f;

// Rows follow the order of FigurePart, and a parent's row comes before its children's, because
// BuildFigure looks up the parent joint while it is still filling the list.
const PartLayout kLayout[kFigurePartCount] = {
    {FigurePart::Hips, -1, {0, kStandingHips, 0}, {0.32f, 0.16f, 0.2f}, {0, 0, 0}},
    {FigurePart::Torso, 0, {0, 0.08f, 0}, {0.38f, 0.5f, 0.22f}, {0, 0.25f, 0}},
    {FigurePart::Head, 1, {0, 0.5f, 0}, {0.2f, 0.22f, 0.22f}, {0, 0.11f, 0}},
    {FigurePart::LeftUpperArm, 1, {-0.23f, 0.48f, 0}, {0.1f, 0.3f, 0.1f}, {0, -0.15f, 0}},
    {FigurePart::LeftLowerArm, 3, {0, -0.3f, 0}, {0.09f, 0.3f, 0.09f}, {0, -0.15f, 0}},
    {FigurePart::RightUpperArm, 1, {0.23f, 0.48f, 0}, {0.1f, 0.3f, 0.1f}, {0, -0.15f, 0}},
    {FigurePart::RightLowerArm, 5, {0, -0.3f, 0}, {0.09f, 0.3f, 0.09f}, {0, -0.15f, 0}},
    {FigurePart::LeftUpperLeg, 0, {-0.1f, -0.02f, 0}, {0.15f, 0.46f, 0.15f}, {0, -0.23f, 0}},
    {FigurePart::LeftLowerLeg, 7, {0, -0.46f, 0}, {0.13f, 0.47f, 0.13f}, {0, -0.235f, 0}},
    {FigurePart::RightUpperLeg, 0, {0.1f, -0.02f, 0}, {0.15f, 0.46f, 0.15f}, {0, -0.23f, 0}},
    {FigurePart::RightLowerLeg, 9, {0, -0.46f, 0}, {0.13f, 0.47f, 0.13f}, {0, -0.235f, 0}},
};

// Same order as FigurePart. Awake finds joints by these names, so hand-made trees depend on the
// exact spelling.
constexpr const char* kNames[kFigurePartCount] = {"Hips",          "Torso",        "Head",
                                                  "LeftUpperArm",  "LeftLowerArm", "RightUpperArm",
                                                  "RightLowerArm", "LeftUpperLeg", "LeftLowerLeg",
                                                  "RightUpperLeg", "RightLowerLeg"};

int Index(FigurePart p) {
    return static_cast<int>(p);
}

// Only the text is lowered, so `word` has to be given in lower case.
bool Contains(const std::string& text, const char* word) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

}  // namespace

const char* FigurePartName(FigurePart part) {
    return kNames[Index(part)];
}

GameObject* BuildFigure(Scene& scene, std::string name, Transform* parent,
                        const FigureVisuals& visuals, float height) {
    // One factor scales offsets, boxes and hips alike: a height of 0.875 gives 0.5 and hips at
    // 0.475. Zero or a negative height gives the reference size.
    const float s = height > 0 ? height / kReferenceHeight : 1.0f;
    scene.BeginBuild();
    GameObject* root = scene.CreateObject(std::move(name), parent);
    auto* animator = root->AddComponent<Animator>();
    // The idle state goes in first because an Animator starts in the first state added.
    for (const char* state : {"Idle_Generic", "Walk", "Sit", "Text Only"})
        animator->AddState(state);
    // Trigger names are matched by hash, which differs between the two spellings, so each needs
    // its own transition.
    animator->AddTransition("", "Sit", "Sit");
    animator->AddTransition("", "Sit", "sit");
    auto* pose = root->AddComponent<FigurePose>();
    pose->standingHips_ = kStandingHips * s;
    for (int i = 0; i < kFigurePartCount; ++i) {
        const PartLayout& l = kLayout[i];
        Transform* up = l.parent < 0 ? root->transform() : pose->joints_[l.parent]->transform();
        GameObject* joint = scene.CreateObject(kNames[i], up);
        joint->transform()->SetLocalPosition(l.offset * s);
        pose->joints_[i] = joint;
        if (visuals) {
            // The visual is a separate child so that the part turns about its joint and not about
            // the middle of its box. An upper arm's box is 0.3 long and centred 0.15 below the
            // shoulder, so its top sits at the joint.
            GameObject* visual =
                scene.CreateObject(std::string(kNames[i]) + "Visual", joint->transform());
            visual->transform()->SetLocalPosition(l.centre * s);
            visuals(visual, l.part, l.size * s);
        }
    }
    scene.EndBuild();
    return root;
}

Transform* FigurePose::joint(FigurePart part) const {
    GameObject* g = joints_[Index(part)].Get();
    return g ? g->transform() : nullptr;
}

void FigurePose::Awake() {
    animator_ = gameObject()->GetComponent<Animator>();
    // The hips slot stands for the whole set: once it is filled, no search is made. Parts the
    // search does not find stay empty, and Apply skips them.
    if (!joints_[0]) {
        // Added by hand to a tree shaped like ours: find the joints by name.
        for (int i = 0; i < kFigurePartCount; ++i)
            if (Transform* t = FindDeep(transform(), kNames[i])) joints_[i] = t->gameObject();
    }
}

// Depth first, so a match deep under an earlier child wins over a later child; `under` itself is
// not tested.
Transform* FigurePose::FindDeep(Transform* under, const char* name) {
    for (Transform* child : under->children()) {
        if (child->gameObject()->name() == name) return child;
        if (Transform* t = FindDeep(child, name)) return t;
    }
    return nullptr;
}

void FigurePose::EngineEnable() {
    if (AnimationSystem* system = AnimationSystem::Current()) system->Register(this);
}

void FigurePose::EngineDisable() {
    if (AnimationSystem* system = AnimationSystem::Current()) system->Unregister(this);
}

// The order decides when a name holds several of the words: "WalkToSit" walks. A name with none of
// them idles.
FigurePose::Kind FigurePose::KindOf(const std::string& state) {
    if (Contains(state, "walk")) return Kind::Walk;
    if (Contains(state, "sit")) return Kind::Sit;
    if (Contains(state, "text")) return Kind::Text;
    return Kind::Idle;
}

// Depends only on its arguments and walkCadence, so the same time gives the same pose. Joints a
// case does not set stay at zero rotation.
FigurePose::Posture FigurePose::Target(Kind kind, float time, float standingHips) const {
    Posture p;
    auto& e = p.euler;
    auto at = [&](FigurePart part) -> Vec3& { return e[static_cast<size_t>(Index(part))]; };
    // Negative X swings a hanging limb forward; positive X bends a knee back.
    switch (kind) {
        case Kind::Walk: {
            // At cadence 1 a stride lasts one second; at 0.25 s the sine is 1, with the left thigh
            // at -28 (forward) and the right at 28 (back).
            const float phase = 2 * math::kPi * walkCadence * time;
            const float a = std::sin(phase), c = std::cos(phase);
            at(FigurePart::LeftUpperLeg) = {-28 * a, 0, 0};
            at(FigurePart::RightUpperLeg) = {28 * a, 0, 0};
            // A knee bends beyond its resting 5 degrees only while its own thigh is moving
            // forward, peaking at 40 as the legs pass each other.
            at(FigurePart::LeftLowerLeg) = {5 + 35 * std::max(0.0f, c), 0, 0};
            at(FigurePart::RightLowerLeg) = {5 + 35 * std::max(0.0f, -c), 0, 0};
            // Each arm swings against the leg on its own side.
            at(FigurePart::LeftUpperArm) = {22 * a, 0, -5};
            at(FigurePart::RightUpperArm) = {-22 * a, 0, 5};
            at(FigurePart::LeftLowerArm) = {-18, 0, 0};
            at(FigurePart::RightLowerArm) = {-18, 0, 0};
            at(FigurePart::Torso) = {4, 4 * a, 0};
            // The hips are highest as the legs pass and 0.03 lower at full spread, so they dip
            // twice per stride.
            p.hipsHeight = standingHips - 0.03f * (1 - std::fabs(c));
            break;
        }
        case Kind::Sit:
            // Thigh and knee angles cancel out, so the shins stay vertical.
            at(FigurePart::LeftUpperLeg) = {-88, 0, 0};
            at(FigurePart::RightUpperLeg) = {-88, 0, 0};
            at(FigurePart::LeftLowerLeg) = {88, 0, 0};
            at(FigurePart::RightLowerLeg) = {88, 0, 0};
            at(FigurePart::LeftUpperArm) = {-35, 0, -4};
            at(FigurePart::RightUpperArm) = {-35, 0, 4};
            at(FigurePart::LeftLowerArm) = {-45, 0, 0};
            at(FigurePart::RightLowerArm) = {-45, 0, 0};
            at(FigurePart::Torso) = {2, 0, 0};
            // The ratio recovers the figure's scale: standing hips at 0.475 give sitting hips at
            // 0.05.
            p.hipsHeight = kSittingHips * standingHips / kStandingHips;
            break;
        case Kind::Idle:
        case Kind::Text: {
            // A slow breath keeps a standing crowd from looking frozen.
            const float b = std::sin(2 * math::kPi * time / 3.5f);
            // The head turns back by part of the torso's sway, leaving a third of it: 1.5 - 1.0 =
            // 0.5 degrees at the peak.
            at(FigurePart::Torso) = {1.5f * b, 0, 0};
            at(FigurePart::Head) = {-1.0f * b, 0, 0};
            at(FigurePart::LeftUpperArm) = {0, 0, -5};
            at(FigurePart::RightUpperArm) = {0, 0, 5};
            at(FigurePart::LeftLowerArm) = {-8, 0, 0};
            at(FigurePart::RightLowerArm) = {-8, 0, 0};
            p.hipsHeight = standingHips + 0.005f * b;
            // Replaces only the arms and head; the torso and hips keep breathing.
            if (kind == Kind::Text) {
                at(FigurePart::RightUpperArm) = {-20, 0, 8};
                at(FigurePart::RightLowerArm) = {-95, -20, 0};
                at(FigurePart::LeftUpperArm) = {-10, 0, -5};
                at(FigurePart::LeftLowerArm) = {-60, 20, 0};
                at(FigurePart::Head) = {18, 0, 0};
            }
            break;
        }
    }
    return p;
}

void FigurePose::Apply(const Posture& p) {
    for (int i = 0; i < kFigurePartCount; ++i) {
        GameObject* g = joints_[i].Get();
        if (!g) continue;
        g->transform()->SetLocalRotation(math::Euler(p.euler[static_cast<size_t>(i)]));
    }
    // Only the height is written, so the hips keep their own x and z.
    if (GameObject* hips = joints_[0].Get()) {
        Vec3 at = hips->transform()->localPosition();
        at.y = p.hipsHeight;
        hips->transform()->SetLocalPosition(at);
    }
}

void FigurePose::Pose() {
    const Animator* animator = animator_.Get();
    const bool playing = animator && animator->isActiveAndEnabled();
    if (posed_ && !playing) return;  // a stopped animator freezes the figure where it is
    // An empty name reads as idle, so a figure whose animator is not running still gets one
    // natural pose before it freezes.
    const std::string none;
    const Kind kind = KindOf(playing ? animator->currentStateName() : none);
    const double stateTime = playing ? animator->stateTime() : 0.0;
    // The first pose is taken over at once, since there is no earlier posture to blend from.
    if (!posed_) {
        from_ = now_ = Target(kind, static_cast<float>(stateTime), standingHips_);
        seenSerial_ = playing ? animator->stateSerial() : 0;
        lastStateTime_ = stateTime;
        posed_ = true;
    } else if (animator->stateSerial() != seenSerial_) {
        // Comparing serials instead of names makes a restart of the same state blend too.
        seenSerial_ = animator->stateSerial();
        // Starting from what is shown now avoids a jump even when the previous blend was still
        // under way.
        from_ = now_;
        blend_ = 0;
        // The new state's time counts from zero; against the old state's time, say 4.0, a new time
        // of 0.1 would give a step of -3.9.
        lastStateTime_ = 0;
    }
    // Measured in state time, so a blend slows, speeds up and stops with the animator.
    const float dt = static_cast<float>(stateTime - lastStateTime_);
    lastStateTime_ = stateTime;
    const Posture target = Target(kind, static_cast<float>(stateTime), standingHips_);
    if (blend_ < 1) {
        blend_ = blendTime > 0 ? std::min(1.0f, blend_ + dt / blendTime) : 1.0f;
        // Eases in and out: a blend of 0.25 weighs about 0.16, 0.5 weighs 0.5. At 1 the weight is
        // exactly 1, so the switch to the plain target below does not show.
        const float w = blend_ * blend_ * (3 - 2 * blend_);
        for (size_t i = 0; i < now_.euler.size(); ++i)
            now_.euler[i] = glm::mix(from_.euler[i], target.euler[i], w);
        now_.hipsHeight = math::Lerp(from_.hipsHeight, target.hipsHeight, w);
    } else {
        now_ = target;
    }
    Apply(now_);
}

}  // namespace eng
