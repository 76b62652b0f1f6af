#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Animator;
class GameObject;
class Scene;
class Transform;

/// The joints of a figure. Left is -X; each limb hangs down (-Y) from its joint.
enum class FigurePart {
    Hips,
    Torso,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    RightUpperArm,
    RightLowerArm,
    LeftUpperLeg,
    LeftLowerLeg,
    RightUpperLeg,
    RightLowerLeg,
};
constexpr int kFigurePartCount = 11;
/// The joint object's name of a part ("Hips", "LeftUpperArm", ...).
const char* FigurePartName(FigurePart part);

/// Attaches the look of one body part. `visual` is an empty child of the part's joint placed at
/// the centre of the part's box, so a box mesh of `size` (metres) centred on it fits; it turns
/// with the joint.
using FigureVisuals = std::function<void(GameObject* visual, FigurePart part, Vec3 size)>;

/// Builds a jointed low-poly character under `parent`: a root with an Animator (states
/// "Idle_Generic" (the first), "Walk", "Sit" and "Text Only", and the triggers "Sit" and "sit"
/// from any state to "Sit") and a FigurePose, and a joint per part. Feet stand at the root's
/// origin; sitting puts the seat of the figure there. `height` is in metres.
GameObject* BuildFigure(Scene& scene, std::string name, Transform* parent,
                        const FigureVisuals& visuals, float height = 1.75f);

/// Poses a figure's joints procedurally from the state of the Animator on the same object:
/// states named like "Walk" walk, like "Sit" sit, like "Text" look at a phone, the rest idle.
/// A change of state blends over `blendTime` seconds of the animator's time.
class FigurePose : public Component {
public:
    float blendTime = 0.2f;
    /// Strides per second at animator speed 1.
    float walkCadence = 1.0f;

    /// The joint of `part`, or null once it was destroyed.
    Transform* joint(FigurePart part) const;
    /// Called by the AnimationSystem after the animators moved on.
    void Pose();

    /// Local joint rotations (Euler degrees) and the hips' height of one pose.
    struct Posture {
        std::array<Vec3, kFigurePartCount> euler{};
        float hipsHeight = 0;
    };
    enum class Kind { Idle, Walk, Sit, Text };
    /// Which pose a state name asks for (by the words in it, ignoring case).
    static Kind KindOf(const std::string& stateName);
    /// The pose of `kind` at `time` seconds into it, for a figure whose standing hips are at
    /// `standingHips` metres.
    Posture Target(Kind kind, float time, float standingHips) const;

protected:
    void Awake() override;
    void EngineEnable() override;
    void EngineDisable() override;

private:
    static Transform* FindDeep(Transform* under, const char* name);
    void Apply(const Posture& p);

    std::array<Ref<GameObject>, kFigurePartCount> joints_{};
    Ref<Animator> animator_;
    float standingHips_ = 0.95f;
    uint32_t seenSerial_ = 0;
    double lastStateTime_ = 0;
    Posture from_{}, now_{};
    float blend_ = 1;
    bool posed_ = false;
    int registryIndex_ = -1;
    friend class AnimationSystem;
    friend GameObject* BuildFigure(Scene&, std::string, Transform*, const FigureVisuals&, float);
};

}  // namespace eng
