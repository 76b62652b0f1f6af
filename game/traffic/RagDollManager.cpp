/*
 * Switches a pedestrian between an animated walker, moved through its main body, and a limp figure
 * of jointed boxes. Trigger contacts with the object tagged Player pick the path: a slow touch
 * halts the walker until the matching exit, a fast one goes through HardHit, which turns the
 * ragdoll on, throws the limbs, stops the mover, books the removal and charges the fine. The limb
 * lists stay empty until the first RagDollModeOn builds the rig, and once ragdoll_ is set further
 * trigger events are ignored.
 */
#include "game/traffic/RagDollManager.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/Figure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CashManager.h"
#include "game/core/Layers.h"
#include "game/traffic/PedestrianMover.h"

namespace {

// One row of the ragdoll table. parent is an index into kLimbs itself, so moving or inserting a
// row means renumbering the rows that refer to it; the left lower arm, for example, names row 3,
// the left upper arm.
struct Limb {
    eng::FigurePart part;
    int parent;  // index of the part it hangs from, -1 for the hips
    eng::Vec3 size, centre;
    float mass;
};

// Boxes close to the figure's parts for a 1.75 m figure (scaled by the figure's hips height).
const std::array<Limb, eng::kFigurePartCount> kLimbs{{
    {eng::FigurePart::Hips, -1, {0.32f, 0.16f, 0.2f}, {0, 0, 0}, 12},
    {eng::FigurePart::Torso, 0, {0.38f, 0.5f, 0.22f}, {0, 0.25f, 0}, 22},
    {eng::FigurePart::Head, 1, {0.2f, 0.22f, 0.22f}, {0, 0.11f, 0}, 5},
    {eng::FigurePart::LeftUpperArm, 1, {0.1f, 0.3f, 0.1f}, {0, -0.15f, 0}, 2.5f},
    {eng::FigurePart::LeftLowerArm, 3, {0.09f, 0.3f, 0.09f}, {0, -0.15f, 0}, 2},
    {eng::FigurePart::RightUpperArm, 1, {0.1f, 0.3f, 0.1f}, {0, -0.15f, 0}, 2.5f},
    {eng::FigurePart::RightLowerArm, 5, {0.09f, 0.3f, 0.09f}, {0, -0.15f, 0}, 2},
    {eng::FigurePart::LeftUpperLeg, 0, {0.15f, 0.46f, 0.15f}, {0, -0.23f, 0}, 8},
    {eng::FigurePart::LeftLowerLeg, 7, {0.13f, 0.47f, 0.13f}, {0, -0.235f, 0}, 4},
    {eng::FigurePart::RightUpperLeg, 0, {0.15f, 0.46f, 0.15f}, {0, -0.23f, 0}, 8},
    {eng::FigurePart::RightLowerLeg, 9, {0.13f, 0.47f, 0.13f}, {0, -0.235f, 0}, 4},
}};

eng::GameObject* PartOf(eng::FigurePose* pose, eng::FigurePart part) {
    eng::Transform* t = pose->joint(part);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

// Works in separate passes: find the parts, flatten them under the holder, give each a box and a
// body, then join them. Without a FigurePose or a hips part it returns null before anything has
// been moved or added.
eng::GameObject* BuildRagdollRig(eng::GameObject* figure, eng::Transform* holder) {
    auto* pose = figure->GetComponent<eng::FigurePose>();
    if (!pose) return nullptr;
    eng::GameObject* hips = PartOf(pose, eng::FigurePart::Hips);
    if (!hips) return nullptr;
    // Read before the parts are moved, because a local height is relative to the parent and
    // changes meaning under the holder. Hips at 0.855 m give 0.9, so the 0.5 m torso box becomes
    // 0.45 m.
    const float scale = hips->transform()->localPosition().y / 0.95f;
    std::array<eng::GameObject*, eng::kFigurePartCount> parts{};
    // Slot i belongs to row i of kLimbs in both parts and bodies. A part the figure lacks leaves a
    // null there, which the later passes step over.
    for (size_t i = 0; i < kLimbs.size(); ++i) parts[i] = PartOf(pose, kLimbs[i].part);
    // Flatten first: every part a direct child of the holder, posed as it stands now.
    for (eng::GameObject* p : parts)
        if (p) p->transform()->SetParent(holder, true);
    std::array<eng::Rigidbody*, eng::kFigurePartCount> bodies{};
    for (size_t i = 0; i < kLimbs.size(); ++i) {
        eng::GameObject* p = parts[i];
        if (!p) continue;
        p->SetLayer(layers::Ragdoll);
        auto* box = p->AddComponent<eng::BoxCollider>();
        box->SetSize(kLimbs[i].size * scale);
        box->SetCenter(kLimbs[i].centre * scale);
        auto* rb = p->AddComponent<eng::Rigidbody>();
        // Masses are taken as they stand in the table; only box sizes and centres follow the
        // scale.
        rb->SetMass(kLimbs[i].mass);
        rb->SetAngularDrag(0.6f);
        rb->SetKinematic(true);
        box->SetEnabled(false);
        bodies[i] = rb;
    }
    // Joints wait for a pass of their own, when bodies already holds every body they can connect
    // to.
    for (size_t i = 0; i < kLimbs.size(); ++i) {
        const int up = kLimbs[i].parent;
        // The hips hang from nothing and get no joint. A part whose parent is missing keeps its
        // box and body but stays unjoined, so it would fall on its own.
        if (up < 0 || !parts[i] || !bodies[static_cast<size_t>(up)]) continue;
        auto* joint = parts[i]->AddComponent<eng::CharacterJoint>();
        joint->connectedBody = bodies[static_cast<size_t>(up)];
        // Arms swing wide at the shoulder, the rest less; everything twists a little.
        const bool arm = kLimbs[i].part == eng::FigurePart::LeftUpperArm ||
                         kLimbs[i].part == eng::FigurePart::RightUpperArm;
        joint->twistAxis = {0, 1, 0};
        joint->swingLimit = arm ? 80.0f : 35.0f;
        joint->twistLimit = 15;
    }
    return hips;
}

// Refills both lists from the rig, clearing them first so that a repeated call adds no duplicates.
// It looks at direct children of the holder only, which is enough because BuildRagdollRig leaves
// the parts flat.
void RagDollManager::GetRagDollBits() {
    ragDollColliders.clear();
    limbRbs.clear();
    if (!rig) return;
    // The rig is flat under its holder: every part is a sibling of the hips.
    eng::Transform* holder = rig->transform()->parent();
    for (eng::Transform* t : holder ? holder->children() : std::vector<eng::Transform*>{}) {
        for (auto* c : t->gameObject()->GetComponents<eng::Collider>())
            ragDollColliders.push_back(c);
        for (auto* b : t->gameObject()->GetComponents<eng::Rigidbody>()) limbRbs.push_back(b);
    }
}

// The animator is looked up before RagDollModeOff, which switches it on.
void RagDollManager::Start() {
    if (!anim) anim = gameObject()->GetComponent<eng::Animator>();
    RagDollModeOff();
}

void RagDollManager::RagDollModeOff() {
    for (auto* c : ragDollColliders) c->SetEnabled(false);
    for (auto* b : limbRbs) b->SetKinematic(true);
    if (anim) anim->SetEnabled(true);
    if (mainCollider) mainCollider->SetEnabled(true);
    if (mainRb) mainRb->SetKinematic(false);
    ragdoll_ = false;
}

// The rig must be built before the switches below, since they run over the lists that
// GetRagDollBits fills. Later calls reuse the same rig.
void RagDollManager::RagDollModeOn() {
    // The rig is made at the first hard hit: a hundred walkers carry no limb bodies until then.
    if (!rig) {
        eng::GameObject* holder = gameObject()->scene()->CreateObject(
            gameObject()->name() + " Ragdoll", transform()->parent());
        rig = BuildRagdollRig(gameObject(), holder->transform());
        GetRagDollBits();
    }
    // The pose and the animator both go off, leaving the limbs to their bodies; the main collider
    // and body step aside for the same reason.
    if (auto* pose = gameObject()->GetComponent<eng::FigurePose>()) pose->SetEnabled(false);
    for (auto* c : ragDollColliders) c->SetEnabled(true);
    for (auto* b : limbRbs) b->SetKinematic(false);
    if (anim) anim->SetEnabled(false);
    if (mainCollider) mainCollider->SetEnabled(false);
    if (mainRb) mainRb->SetKinematic(true);
    ragdoll_ = true;
}

// The limbs were moved to a holder beside this object, not under it, so switching off the
// pedestrian alone would leave them lying in the street.
void RagDollManager::Dissappear() {
    if (rig && rig->transform()->parent())
        rig->transform()->parent()->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

void RagDollManager::HardHit(eng::Vec3 busVelocity) {
    if (mainRb) {
        mainRb->SetKinematic(false);
        mainRb->SetUseGravity(true);
    }
    RagDollModeOn();
    // Thrown along with the bus and a little up, as a body knocked off its feet is.
    const eng::Vec3 push = busVelocity * 0.9f + eng::Vec3(0, 1.5f, 0);
    // Has to follow RagDollModeOn: before it the list may still be empty and the limb bodies are
    // kinematic.
    for (auto* b : limbRbs) b->SetVelocity(push);
    if (auto* mover = gameObject()->GetComponent<PedestrianMover>()) {
        mover->StopWalking();
        mover->SetEnabled(false);
    }
    Invoke([this] { Dissappear(); }, kDisappearAfter);
    if (CashManager::ins) CashManager::ins->FinePenalty(kFine);
}

// Sorts a touch by the speed the bus had going into the physics step: 0.9 m/s only stops the
// walker, exactly 1 m/s already counts as a hard hit. A Player collider whose own object has no
// Rigidbody is handled as a slow touch.
void RagDollManager::OnTriggerEnter(eng::Collider& other) {
    if (ragdoll_ || !other.gameObject()->CompareTag("Player")) return;
    auto* rb = other.gameObject()->GetComponent<eng::Rigidbody>();
    auto* mover = gameObject()->GetComponent<PedestrianMover>();
    if (rb && glm::length(rb->velocityBeforeStep()) >= kHardHitSpeed) {
        HardHit(rb->velocityBeforeStep());
        return;
    }
    if (mover) {
        mover->StopWalking();
        mover->SetEnabled(false);
    }
    if (anim) anim->Play("Idle_Generic");
}

// Undoes the slow touch. The ragdoll_ test matters here, because the bus also leaves a pedestrian
// it has knocked down, and that one must not start walking again.
void RagDollManager::OnTriggerExit(eng::Collider& other) {
    if (ragdoll_ || !other.gameObject()->CompareTag("Player")) return;
    if (anim) anim->Play("Walk");
    if (auto* mover = gameObject()->GetComponent<PedestrianMover>()) {
        // Walking resumes from the same point; the mover is enabled again so that it can run.
        mover->SetEnabled(true);
        mover->StartWalking();
    }
}
