#include "game/road/ResetPosition.h"

#include <cmath>

#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/core/LevelChoice.h"
#include "game/core/LevelDataContainer.h"
#include "game/platform/Adverts.h"
#include "game/platform/Analytics.h"
#include "game/road/HealthManager.h"

namespace {
// From the sixteenth level on, each crane use also asks for an interstitial.
constexpr int kLastLevelWithoutCraneAdvert = 14;
constexpr float kButtonCoolDown = 3;
}  // namespace

void ResetPosition::Start() {
    StartRoutine(IESample());
}

eng::Routine ResetPosition::IESample() {
    for (;;) {
        co_await eng::WaitForSecondsRealtime{delay};
        SamplePose();
        co_await eng::NextFrame{};
    }
}

void ResetPosition::SamplePose() {
    eng::Transform* t = transform();
    const eng::Vec3 pos = t->position(), fwd = t->forward(), up = t->up();
    const bool clear = !eng::Physics::Raycast(pos, fwd, fwdRayLength, env);
    const eng::Vec3 front = pos + fwd * frontRayOffset.z + up * frontRayOffset.y;
    if (!eng::Physics::Raycast(front, -up, rayLength, roads)) return;
    const eng::Vec3 back = pos + fwd * backRayOffset.z + up * backRayOffset.y;
    if (!eng::Physics::Raycast(back, -up, rayLength, roads) || !clear) return;
    restorePosition = pos;
    restoreRotation = t->eulerAngles();
}

float ResetPosition::SquaredHeading(float yawDegrees) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const float quarters = std::nearbyint((yawDegrees + 360.0f) / 90.0f);
    return quarters * 90.0f - 360.0f;
}

bool ResetPosition::KeepsHeld() const {
    // A broken-down bus or one with an empty tank must stay held with its panel up, or it would
    // drive on silently after the crane.
    const auto* health = gameObject()->GetComponent<HealthManager>();
    return (health && health->IsBroken()) || (tankEmpty && tankEmpty());
}

void ResetPosition::RestorePosition() {
    if (inFuelStation && inFuelStation()) return;
    const LevelChoice choice = CurrentLevelChoice(eng::DataAssets::Get<LevelDataContainer>());
    if (choice.level > kLastLevelWithoutCraneAdvert)
        if (IAdvertCoordinator* ads = Adverts::Current()) ads->ShowInterstitialAd();
    if (eng::Button* b = button.Get()) b->interactable = false;
    auto* body = gameObject()->GetComponent<eng::Rigidbody>();
    if (body) {
        body->SetKinematic(true);
        body->SetVelocity(eng::Vec3(0));
        body->SetAngularVelocity(eng::Vec3(0));
    }
    transform()->SetPosition(restorePosition);
    restoreRotation.y = SquaredHeading(restoreRotation.y);
    transform()->SetEulerAngles(restoreRotation);
    if (body) {
        body->SetKinematic(false);
        // A kinematic body keeps no velocity of its own; zero both again now that it is
        // dynamic, so neither the old speed nor a spin comes back with it.
        body->SetVelocity(eng::Vec3(0));
        body->SetAngularVelocity(eng::Vec3(0));
        body->SetConstraints(KeepsHeld() ? eng::RigidbodyConstraints::FreezePosition
                                         : eng::RigidbodyConstraints::None);
    }
    if (button.Get()) {
        eng::Ref<eng::Button> ref = button;
        Invoke(
            [ref] {
                if (eng::Button* b = ref.Get()) b->interactable = true;
            },
            kButtonCoolDown);
    }
}

void ResetPosition::BTNEventForRestoringPos() {
    Analytics::LogEvent("Crane_Button_In_Top_Bar_Pressed");
}
