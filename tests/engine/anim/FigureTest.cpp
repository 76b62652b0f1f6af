/*
 * Checks the generated passenger figure: its joints and visuals, the poses its animator states
 * give it, and how it sits when parented to a seat. FigureWorld builds the figure, keeps what the
 * visuals callback received and runs one frame. The tests then play states or set triggers, step
 * the harness, and read joint heights and pitches through World() and Pitch(). Blends take time,
 * so a finished pose is read only after enough steps.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Figure.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

using eng::FigurePart;
using eng::Vec3;

namespace {

/// A passenger figure built with a visuals callback that records what it was asked to attach.
struct FigureWorld {
    test::Harness h;
    eng::GameObject* figure = nullptr;
    eng::Animator* animator = nullptr;
    eng::FigurePose* pose = nullptr;
    // Keyed by part, so a part reported twice still counts once and the size tells how many
    // different parts were built.
    std::map<FigurePart, std::pair<eng::GameObject*, Vec3>> visuals;

    FigureWorld() {
        h.engine().AddSystem<eng::AnimationSystem>();
        h.Build([&](eng::Scene& s) {
            figure = eng::BuildFigure(s, "Passenger", nullptr,
                                      [&](eng::GameObject* v, FigurePart part, Vec3 size) {
                                          visuals[part] = {v, size};
                                      });
        });
        animator = figure->GetComponent<eng::Animator>();
        pose = figure->GetComponent<eng::FigurePose>();
        h.Step();
    }
    Vec3 World(FigurePart part) const { return pose->joint(part)->position(); }
    float Pitch(FigurePart part) const {
        float x = pose->joint(part)->localEulerAngles().x;
        // Folds angles above 180 into negatives: 350 becomes -10, so swings to either side of zero
        // can be compared.
        return x > 180 ? x - 360 : x;
    }
};

}  // namespace

TEST(Figure, EveryPartGetsAJointAndAVisualOfItsSize) {
    FigureWorld w;
    ASSERT_EQ(w.visuals.size(), size_t(eng::kFigurePartCount));
    for (const auto& [part, visual] : w.visuals) {
        eng::Transform* joint = w.pose->joint(part);
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->gameObject()->name(), eng::FigurePartName(part));
        EXPECT_EQ(visual.first->transform()->parent(), joint) << "visuals turn with their joint";
        EXPECT_GT(visual.second.x * visual.second.y * visual.second.z, 0);
    }
    // Standing: feet on the ground at the root, head at about the figure's height.
    const float foot =
        w.World(FigurePart::LeftLowerLeg).y - w.visuals[FigurePart::LeftLowerLeg].second.y;
    EXPECT_NEAR(foot, 0, 0.03f);
    // The head's joint is at its lower end, so its height is added, whereas the shin hangs from
    // the knee and had its height subtracted.
    const float top = w.World(FigurePart::Head).y + w.visuals[FigurePart::Head].second.y;
    EXPECT_NEAR(top, 1.75f, 0.06f);
    EXPECT_LT(w.World(FigurePart::LeftUpperArm).x, 0) << "left is -X";
    EXPECT_TRUE(w.animator->IsInState("Idle_Generic"));
}

TEST(Figure, WalkSwingsTheLegsInTurnAndFollowsTheTimeScale) {
    FigureWorld w;
    w.animator->Play("Walk");
    w.h.StepSeconds(0.5);  // blended in, a quarter stride in
    float left = 0, right = 0, spread = 0;
    // One second of walking. The largest gap is kept because the legs pass each other in every
    // stride, where the gap is close to zero.
    for (int i = 0; i < 60; ++i) {
        w.h.Step();
        left = w.Pitch(FigurePart::LeftUpperLeg);
        right = w.Pitch(FigurePart::RightUpperLeg);
        EXPECT_NEAR(left, -right, 0.5f) << "the legs swing opposite each other";
        spread = std::max(spread, std::fabs(left - right));
    }
    EXPECT_GT(spread, 40) << "a stride swings the legs well apart";

    eng::Time::SetTimeScale(0);
    const float frozen = w.Pitch(FigurePart::LeftUpperLeg);
    w.h.Step(20);
    EXPECT_FLOAT_EQ(w.Pitch(FigurePart::LeftUpperLeg), frozen);
    // The time scale is global, so it must return to 1, both for the steps below and for later
    // tests.
    eng::Time::SetTimeScale(1);
    w.h.Step(10);
    EXPECT_NE(w.Pitch(FigurePart::LeftUpperLeg), frozen);
}

TEST(Figure, TheSitTriggerBlendsIntoASeatedPoseInAFifthOfASecond) {
    FigureWorld w;
    w.animator->Play("Walk");
    w.h.StepSeconds(1);
    const float standingHips = w.World(FigurePart::Hips).y;
    w.animator->SetTrigger("Sit");
    w.h.Step(7);  // about 0.1 s: half way
    EXPECT_TRUE(w.animator->IsInState("Sit"));
    const float midway = w.World(FigurePart::Hips).y;
    EXPECT_LT(midway, standingHips - 0.1f);
    EXPECT_GT(midway, 0.2f);
    // Fifteen frames since the trigger make 0.25 s, past the 0.2 s blend.
    w.h.Step(8);
    const float seated = w.World(FigurePart::Hips).y;
    EXPECT_NEAR(seated, 0.1f, 0.01f);
    // Thighs point forward (+Z) and the shins hang down from the knees.
    const Vec3 knee = w.World(FigurePart::LeftLowerLeg);
    // A thigh pointing straight ahead puts the knee well in front of the hip joint and, as the
    // next check has it, at nearly the same height.
    EXPECT_GT(knee.z - w.World(FigurePart::LeftUpperLeg).z, 0.4f);
    EXPECT_NEAR(knee.y, w.World(FigurePart::LeftUpperLeg).y, 0.05f);
    w.h.StepSeconds(1);
    EXPECT_NEAR(w.World(FigurePart::Hips).y, seated, 1e-4f) << "sitting is still";

    // The lower-case trigger the drivers use works the same.
    w.animator->Play("Idle_Generic");
    // Gives the blend back to standing time to finish, so the second sit starts from a full idle
    // pose.
    w.h.StepSeconds(0.5);
    w.animator->SetTrigger("sit");
    w.h.StepSeconds(0.5);
    EXPECT_TRUE(w.animator->IsInState("Sit"));
}

TEST(Figure, AStoppedAnimatorFreezesTheFigure) {
    FigureWorld w;
    w.animator->Play("Walk");
    w.h.StepSeconds(0.6);
    w.animator->SetEnabled(false);
    // Read after the animator is switched off, in mid-stride, so any later change would mean the
    // pose still advances.
    const float pitch = w.Pitch(FigurePart::RightUpperLeg);
    w.h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(w.Pitch(FigurePart::RightUpperLeg), pitch);
}

TEST(Figure, StateNamesPickThePoseByTheirWords) {
    using Kind = eng::FigurePose::Kind;
    // Matching looks for words inside the name and accepts both Sit and sit; names with no known
    // word, and the empty name, give Idle.
    const std::pair<const char*, Kind> cases[] = {
        {"Walk", Kind::Walk},      {"Walking_Loop", Kind::Walk},
        {"Sit", Kind::Sit},        {"sit", Kind::Sit},
        {"Text Only", Kind::Text}, {"Idle_Generic", Kind::Idle},
        {"Wave", Kind::Idle},      {"", Kind::Idle},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(eng::FigurePose::KindOf(name), kind) << name;

    FigureWorld w;
    w.animator->Play("Text Only");
    w.h.StepSeconds(0.5);
    EXPECT_LT(w.Pitch(FigurePart::RightLowerArm), -60) << "the phone hand is raised";
    EXPECT_GT(w.Pitch(FigurePart::Head), 10) << "and the head looks down at it";
}

TEST(Figure, APassengerParentedToASeatSitsOnIt) {
    FigureWorld w;
    eng::Transform* seat = nullptr;
    w.h.Build([&](eng::Scene& s) {
        seat = s.CreateObject("Seat0")->transform();
        // A height of 1.1 and a quarter turn make position and rotation both matter: the figure's
        // forward +Z becomes the world's +X.
        seat->SetPosition({3, 1.1f, -2});
        seat->SetEulerAngles({0, 90, 0});
    });
    w.animator->Play("Walk");
    w.h.StepSeconds(0.5);
    // As boarding does it: zero local pose under the seat, then the trigger.
    w.figure->transform()->SetParent(seat, false);
    w.figure->transform()->SetLocalPosition({0, 0, 0});
    w.figure->transform()->SetLocalRotation(eng::math::Identity());
    w.animator->SetTrigger("Sit");
    // Twice the length of the blend, so the seated pose is complete.
    w.h.StepSeconds(0.4);
    const Vec3 hips = w.World(FigurePart::Hips);
    // The seat's height of 1.1 plus the 0.1 at which seated hips rest above the figure's root.
    EXPECT_NEAR(hips.y, 1.2f, 0.02f);
    EXPECT_NEAR(hips.x, 3, 0.02f);
    // The seat faces +X, so the knees point that way.
    EXPECT_GT(w.World(FigurePart::LeftLowerLeg).x - hips.x, 0.4f);
}
