/*
 * Makes driver templates: a jointed figure whose body parts are meshes built from coloured boxes,
 * with a rig constraint on each of seven joints. The template's function does the work when an
 * object is created from it, calling PartMesh for the parts' looks and Rig for the constraints.
 * FillDriverTemplates gives one to each driver that lacks it.
 */
#include "game/bus/DriverModel.h"

#include "engine/anim/Figure.h"
#include "engine/anim/RigConstraint.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "game/bus/RigReferences.h"

namespace {

using eng::FigurePart;
using eng::Vec3;

const Vec3 kCap(0.12f, 0.16f, 0.3f);

/// The look of one body part: clothes, skin, hair, a uniform cap and shoes.
std::shared_ptr<eng::Mesh> PartMesh(const DriverModelDesc& m, FigurePart part, Vec3 size) {
    // Offsets and sizes are mostly fractions of the part's size, so details scale with the
    // driver's height; the part is centred on its origin and its front is +Z.
    eng::MeshBuilder b;
    switch (part) {
        case FigurePart::Head:
            b.SetColor(m.skin);
            b.Box(Vec3(0), size);
            b.SetColor(m.hair);
            // In fractions of the head, the hair spans -0.05 to 0.45 in height and -0.53 to 0.37
            // in depth. It wraps the back and sides but stops short of the face at 0.5.
            b.Box(Vec3(0, size.y * 0.2f, -size.z * 0.08f),
                  Vec3(size.x * 1.06f, size.y * 0.5f, size.z * 0.9f));
            b.SetColor(kCap);
            b.Box(Vec3(0, size.y * 0.5f, 0), Vec3(size.x * 1.1f, size.y * 0.22f, size.z * 1.05f));
            // The peak of the cap reaches from 0.425 to 0.775 of the head's depth, so it juts out
            // beyond the face.
            b.Box(Vec3(0, size.y * 0.42f, size.z * 0.6f),
                  Vec3(size.x * 0.9f, size.y * 0.06f, size.z * 0.35f));
            b.SetColor(Vec3(0.08f));
            // The eyes have a fixed size in metres. They are centred on the face plane, so half
            // their 1 cm depth shows.
            for (float s : {-1.0f, 1.0f})
                b.Box(Vec3(s * size.x * 0.22f, size.y * 0.05f, size.z * 0.5f),
                      Vec3(0.03f, 0.025f, 0.01f));
            break;
        case FigurePart::Torso:
            b.SetColor(m.shirt);
            b.Box(Vec3(0), size);
            b.SetColor(m.shirt * 0.7f);  // a collar and a badge keep it from being a plain box
            b.Box(Vec3(0, size.y * 0.45f, 0), Vec3(size.x * 0.5f, size.y * 0.1f, size.z * 1.05f));
            b.SetColor(Vec3(0.95f, 0.8f, 0.2f));
            b.Box(Vec3(-size.x * 0.25f, size.y * 0.25f, size.z * 0.5f), Vec3(0.05f, 0.04f, 0.01f));
            break;
        case FigurePart::Hips:
            b.SetColor(m.trousers);
            b.Box(Vec3(0), size);
            break;
        case FigurePart::LeftUpperArm:
        case FigurePart::RightUpperArm:
            b.SetColor(m.shirt);
            b.Box(Vec3(0), size);
            break;
        case FigurePart::LeftLowerArm:
        case FigurePart::RightLowerArm:
            b.SetColor(m.skin);
            b.Box(Vec3(0), size);
            break;
        case FigurePart::LeftUpperLeg:
        case FigurePart::RightUpperLeg:
            b.SetColor(m.trousers);
            b.Box(Vec3(0), size);
            break;
        case FigurePart::LeftLowerLeg:
        case FigurePart::RightLowerLeg:
            b.SetColor(m.trousers);
            // The trouser leg ends at -0.34 of the height to leave room for the shoe. The sole
            // lies at -0.43 - 0.07 = -0.5, exactly the part's lower end, so the foot meets the
            // ground where the bare part would.
            b.Box(Vec3(0, size.y * 0.08f, 0), Vec3(size.x, size.y * 0.84f, size.z));
            b.SetColor(Vec3(0.1f));
            b.Box(Vec3(0, -size.y * 0.43f, size.z * 0.2f),
                  Vec3(size.x * 1.05f, size.y * 0.14f, size.z * 1.5f));
            break;
    }
    return b.Build();
}

// Without a pose or the wanted joint the constraint goes on the root, so the caller still gets one
// to store.
eng::RigConstraint* Rig(eng::GameObject* root, FigurePart part, eng::RigConstraintKind kind) {
    auto* pose = root->GetComponent<eng::FigurePose>();
    eng::Transform* joint = pose ? pose->joint(part) : nullptr;
    return (joint ? joint->gameObject() : root)->AddComponent<eng::RigConstraint>(kind);
}

}  // namespace

// The description is captured by copy because the template may be used long after the caller's
// reference has gone.
eng::Template BuildDriverModel(const DriverModelDesc& model) {
    return eng::Template{
        "Driver", [model](eng::Scene& s) {
            auto visuals = [&model](eng::GameObject* visual, FigurePart part, Vec3 size) {
                visual->AddComponent<eng::MeshRenderer>(PartMesh(model, part, size),
                                                        eng::models::Painted());
            };
            eng::GameObject* root = eng::BuildFigure(s, "Driver", nullptr, visuals, model.height);
            using K = eng::RigConstraintKind;
            auto* rig = root->AddComponent<ControlRig::Rig_References>();
            rig->hipRig = Rig(root, FigurePart::Hips, K::MultiParent);
            rig->spineRig = Rig(root, FigurePart::Torso, K::TwistChain);
            // Each two-bone constraint sits on the upper bone of its limb, the thigh or the upper
            // arm.
            rig->RightLegRig = Rig(root, FigurePart::RightUpperLeg, K::TwoBoneIK);
            rig->LeftLegRig = Rig(root, FigurePart::LeftUpperLeg, K::TwoBoneIK);
            rig->RightHandRig = Rig(root, FigurePart::RightUpperArm, K::TwoBoneIK);
            rig->LeftHandRig = Rig(root, FigurePart::LeftUpperArm, K::TwoBoneIK);
            rig->headRig = Rig(root, FigurePart::Head, K::MultiAim);
            return root;
        }};
}

// Existing templates are kept, so repeated calls are cheap; both BuildPlayerBus and the driver
// spawn make one.
void FillDriverTemplates(DriverSelection& drivers) {
    for (PlayAbleDriver& d : drivers.drivers)
        if (!d.driver) d.driver = BuildDriverModel(d.model);
}
