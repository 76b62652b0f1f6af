/*
 * Turns a few measurements into low-poly props for a scene. The template functions return a name
 * and a lambda that captures its parameters by value; objects are created when that lambda runs on
 * a Scene. Inside it, MeshBuilder collects vertex-coloured pieces, and Part hangs the finished
 * mesh on a child object with one of the shared materials. Those materials live in function-local
 * statics, so editing one, as SetNightWindows does, changes every object that already uses it.
 */
#include "engine/render/Models.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"

namespace eng::models {

namespace {

const Vec3 kGlass(0.16f, 0.22f, 0.30f);
const Vec3 kTyre(0.10f, 0.10f, 0.11f);
const Vec3 kHub(0.65f, 0.66f, 0.68f);
const Vec3 kTrim(0.18f, 0.18f, 0.2f);
const Vec3 kSkin(0.93f, 0.74f, 0.6f);

// The mesh is a shared pointer, so several parts may draw the same one, as the four wheels do. The
// static flag is set after the component exists, and passing false changes nothing because
// renderers start out as movable.
GameObject* Part(Scene& s, const char* name, Transform* parent, std::shared_ptr<Mesh> mesh,
                 const std::shared_ptr<Material>& material, Vec3 at = Vec3(0),
                 bool isStatic = false) {
    GameObject* go = s.CreateObject(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<MeshRenderer>(std::move(mesh), material);
    r->SetStatic(isStatic);
    return go;
}

// The cylinders start at minus half their width, so after the turn the wheel is centred on its own
// origin and can spin around X without wobbling.
std::shared_ptr<Mesh> WheelMesh(float radius, float width) {
    MeshBuilder b;
    // An upright prism turned on its side: the axle runs along X.
    b.SetTransform(glm::rotate(Mat4(1), math::kPi * 0.5f, Vec3(0, 0, 1)));
    b.SetColor(kTyre);
    b.Cylinder(Vec3(0, -width * 0.5f, 0), radius, width, 12);
    b.SetColor(kHub);
    // The hub is 0.01 m longer than the tyre at both ends. With equal lengths the end caps would
    // lie in the same plane and flicker.
    b.Cylinder(Vec3(0, -width * 0.5f - 0.01f, 0), radius * 0.55f, width + 0.02f, 8);
    return b.Build();
}

// One mesh serves all four wheels. Their centres are placed at y = radius, so the tyres rest on y
// = 0 whatever the wheel size.
void Wheels(Scene& s, Transform* root, float radius, float width, float halfTrack, float front,
            float rear) {
    auto mesh = WheelMesh(radius, width);
    Part(s, "Wheel FL", root, mesh, Painted(), Vec3(-halfTrack, radius, front));
    Part(s, "Wheel FR", root, mesh, Painted(), Vec3(halfTrack, radius, front));
    Part(s, "Wheel RL", root, mesh, Painted(), Vec3(-halfTrack, radius, rear));
    Part(s, "Wheel RR", root, mesh, Painted(), Vec3(halfTrack, radius, rear));
}

// A soft dark patch on the ground under something that moves, so it sits on the road.
const std::shared_ptr<Material>& ShadowMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::Create(ShaderKind::Unlit);
        // The colour gives the darkness and the texture gives the shape: SoftRect is white and
        // varies only in alpha.
        mat->color = Vec4(0, 0, 0, 0.4f);
        mat->mainTexture = textures::SoftRect();
        mat->transparent = true;
        return mat;
    }();
    return m;
}

// The patch floats 0.03 m above the ground so it does not fight with the road surface for depth.
// Explicit texture coordinates stretch the texture over it exactly once; the default ones are in
// metres and would repeat it. The part is created as movable, so a static owner has to mark it
// static itself.
GameObject* BlobShadow(Scene& s, Transform* root, Vec2 size) {
    MeshBuilder b;
    const Vec2 h = size * 0.5f;
    b.Quad(Vec3(-h.x, 0.03f, -h.y), Vec3(h.x, 0.03f, -h.y), Vec3(h.x, 0.03f, h.y),
           Vec3(-h.x, 0.03f, h.y), Vec3(0, 1, 0), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1));
    return Part(s, "Shadow", root, b.Build(), ShadowMaterial());
}

// Box given by its corners, the way vehicle parts are measured.
void Slab(MeshBuilder& b, Vec3 lo, Vec3 hi) {
    b.Box((lo + hi) * 0.5f, hi - lo);
}

std::shared_ptr<Mesh> Lights(float halfWidth, float y, float z, float size) {
    MeshBuilder b;
    b.SetColor(Vec3(1, 0.97f, 0.85f));
    Slab(b, Vec3(-halfWidth, y, z), Vec3(-halfWidth + size * 1.6f, y + size, z + 0.05f));
    Slab(b, Vec3(halfWidth - size * 1.6f, y, z), Vec3(halfWidth, y + size, z + 0.05f));
    return b.Build();
}

std::shared_ptr<Mesh> CarBody(Vec3 paint) {
    MeshBuilder b;
    const float hw = 0.85f;
    b.SetColor(paint);
    Slab(b, Vec3(-hw, 0.3f, -2.1f), Vec3(hw, 0.95f, 2.1f));
    Slab(b, Vec3(-hw + 0.08f, 0.95f, -1.7f), Vec3(hw - 0.08f, 1.45f, 0.8f));
    b.SetColor(kTrim);
    Slab(b, Vec3(-hw, 0.25f, 2.05f), Vec3(hw, 0.45f, 2.15f));
    Slab(b, Vec3(-hw, 0.25f, -2.15f), Vec3(hw, 0.45f, -2.05f));
    b.SetColor(kGlass);
    // The cabin side is at hw - 0.08 = 0.77, so the glass at 0.78 lies 0.01 m outside it and stays
    // visible. The front and rear panes keep the same gap (0.81 against 0.8, -1.71 against -1.7).
    const float x = hw - 0.07f;
    // Both sides use the same corner order; the outward vector is what makes each pane face away
    // from the car.
    for (float side : {-1.0f, 1.0f})
        b.Quad(Vec3(side * x, 1.0f, -1.55f), Vec3(side * x, 1.0f, 0.65f),
               Vec3(side * x, 1.4f, 0.65f), Vec3(side * x, 1.4f, -1.55f), Vec3(side, 0, 0));
    b.Quad(Vec3(-0.7f, 1.0f, 0.81f), Vec3(0.7f, 1.0f, 0.81f), Vec3(0.7f, 1.4f, 0.81f),
           Vec3(-0.7f, 1.4f, 0.81f), Vec3(0, 0, 1));
    b.Quad(Vec3(-0.65f, 1.02f, -1.71f), Vec3(0.65f, 1.02f, -1.71f), Vec3(0.65f, 1.4f, -1.71f),
           Vec3(-0.65f, 1.4f, -1.71f), Vec3(0, 0, -1));
    return b.Build();
}

}  // namespace

// Made on the first call. Callers get the one shared instance, so tinting it would tint every
// painted prop at once.
const std::shared_ptr<Material>& Painted() {
    static const std::shared_ptr<Material> m = Material::Create(ShaderKind::Lit);
    return m;
}

// Starts with the day texture; SetNightWindows edits this same instance later.
const std::shared_ptr<Material>& Facade() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::Create(ShaderKind::Lit);
        mat->mainTexture = textures::FacadeBlock();
        return mat;
    }();
    return m;
}

// Changes the shared material in place, so buildings that already stand follow without being
// rebuilt. All three fields are written in both directions, so switching back to day also removes
// the glow.
void SetNightWindows(bool night) {
    const auto& m = Facade();
    m->mainTexture = textures::FacadeBlock(night);
    m->emissiveFromTexture = night;
    m->emissive = night ? Vec3(0.9f) : Vec3(0);
}

// Unlit, so lamp faces keep their brightness when the scene gets dark.
const std::shared_ptr<Material>& Glow() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::Create(ShaderKind::Unlit);
        mat->color = Vec4(1.0f, 0.95f, 0.8f, 1);
        return mat;
    }();
    return m;
}

// The lambda keeps its own copy of desc. Vehicles made from one template share the body mesh
// through its pointer, while wheels, lamps and shadow are built anew on each run.
Template Vehicle(VehicleDesc desc) {
    return Template{
        desc.name, [desc](Scene& s) {
            GameObject* root = s.CreateObject(desc.name);
            Transform* t = root->transform();
            Part(s, "Body", t, desc.body, Painted());
            Wheels(s, t, desc.wheelRadius, desc.wheelWidth, desc.halfTrack, desc.frontAxle,
                   desc.rearAxle);
            Part(s, "Headlights", t,
                 Lights(desc.lightHalfWidth, desc.lightHeight, desc.lightZ, desc.lightSize),
                 Glow());
            BlobShadow(s, t, desc.shadowSize);
            return root;
        }};
}

// The body is built here, once per template, rather than per car. The other measurements stay at
// the VehicleDesc defaults, which fit this body: lightZ of 2.1 is exactly its front face.
Template Car(Vec3 paint) {
    VehicleDesc car;
    car.name = "Car";
    car.body = CarBody(paint);
    return Vehicle(std::move(car));
}

Template Tree(float scale, Vec3 leaves) {
    return Template{"Tree", [scale, leaves](Scene& s) {
                        MeshBuilder b;
                        // The scale is baked into the vertices, so the root keeps a scale of 1.
                        // That is why the shadow size below has to be multiplied by scale
                        // separately.
                        b.SetTransform(glm::scale(Mat4(1), Vec3(scale)));
                        b.SetColor(Vec3(0.42f, 0.3f, 0.2f));
                        b.Cylinder(Vec3(0), 0.16f, 2.2f, 5, 0.11f, false);
                        b.SetColor(leaves);
                        // Before scaling, this ball reaches from y = 1.65 to 4.75, so it hides the
                        // open join with the trunk, which ends at 2.2. The lighter ball above
                        // starts at 3.3 and overlaps it.
                        b.Sphere(Vec3(0, 3.2f, 0), 1.55f, 7, 4);
                        b.SetColor(leaves * 1.12f);
                        b.Sphere(Vec3(0.35f, 4.3f, -0.2f), 1.0f, 6, 3);
                        GameObject* root = s.CreateObject("Tree");
                        root->AddComponent<MeshRenderer>(b.Build(), Painted())->SetStatic(true);
                        BlobShadow(s, root->transform(), Vec2(3.4f * scale))
                            ->GetComponent<MeshRenderer>()
                            ->SetStatic(true);
                        return root;
                    }};
}

Template StreetLamp(bool withLight) {
    return Template{"StreetLamp", [withLight](Scene& s) {
                        MeshBuilder b;
                        b.SetColor(Vec3(0.32f, 0.34f, 0.36f));
                        // A top radius of -1 keeps the foot straight. Its underside is left open
                        // because it stands on the ground.
                        b.Cylinder(Vec3(0), 0.16f, 0.5f, 6, -1, false);
                        b.Cylinder(Vec3(0, 0.5f, 0), 0.08f, 5.6f, 6, 0.06f, false);
                        Slab(b, Vec3(-0.05f, 5.95f, -0.05f), Vec3(0.05f, 6.05f, 1.5f));
                        Slab(b, Vec3(-0.22f, 5.85f, 1.2f), Vec3(0.22f, 6.1f, 1.9f));
                        GameObject* root = s.CreateObject("StreetLamp");
                        Part(s, "Pole", root->transform(), b.Build(), Painted(), Vec3(0), true);
                        // The lamp face needs the Glow material, so it is a mesh of its own. It
                        // reaches 0.05 m below the housing, whose underside is at 5.85, and so can
                        // be seen from the street.
                        MeshBuilder head;
                        Slab(head, Vec3(-0.18f, 5.8f, 1.25f), Vec3(0.18f, 5.86f, 1.85f));
                        Part(s, "Head", root->transform(), head.Build(), Glow(), Vec3(0), true);
                        if (withLight) {
                            GameObject* l = s.CreateObject("Light", root->transform());
                            // Just below the lamp face (5.8) and centred along it, since 1.55 is
                            // midway between 1.25 and 1.85. The 90 degree turn around X points
                            // local +Z straight down.
                            l->transform()->SetLocalPosition(Vec3(0, 5.7f, 1.55f));
                            l->transform()->SetLocalEulerAngles(Vec3(90, 0, 0));
                            auto* light = l->AddComponent<Light>();
                            light->type = Light::Type::Spot;
                            light->color = Vec3(1.0f, 0.85f, 0.6f);
                            light->intensity = 1.6f;
                            light->range = 14.0f;
                            light->spotAngle = 110.0f;
                        }
                        return root;
                    }};
}

Template Figure(Vec3 shirt, Vec3 trousers) {
    return Template{
        "Figure", [shirt, trousers](Scene& s) {
            GameObject* root = s.CreateObject("Figure");
            // All body parts hang from the hips, so moving this one object carries the whole body
            // while the root stays on the ground.
            GameObject* hips = s.CreateObject("Hips", root->transform());
            hips->transform()->SetLocalPosition(Vec3(0, 0.95f, 0));
            // The limb hangs down from y = 0, which makes its origin the joint to rotate around. A
            // block 0.1 m high for the hand or foot follows where it ends.
            auto limb = [](Vec3 colour, Vec3 size, Vec3 hand) {
                MeshBuilder b;
                b.SetColor(colour);
                b.Box(Vec3(0, -size.y * 0.5f, 0), size);
                b.SetColor(hand);
                b.Box(Vec3(0, -size.y - 0.05f, 0), Vec3(size.x * 0.9f, 0.1f, size.z * 1.1f));
                return b.Build();
            };
            MeshBuilder torso;
            torso.SetColor(shirt);
            torso.Box(Vec3(0, 0.3f, 0), Vec3(0.42f, 0.58f, 0.24f));
            torso.SetColor(trousers);
            torso.Box(Vec3(0, 0.0f, 0), Vec3(0.4f, 0.1f, 0.23f));
            Part(s, "Torso", hips->transform(), torso.Build(), Painted());
            MeshBuilder head;
            head.SetColor(kSkin);
            head.Sphere(Vec3(0, 0.12f, 0), 0.13f, 8, 5);
            head.SetColor(Vec3(0.25f, 0.17f, 0.1f));
            head.Box(Vec3(0, 0.2f, -0.02f), Vec3(0.24f, 0.1f, 0.24f));
            Part(s, "Head", hips->transform(), head.Build(), Painted(), Vec3(0, 0.65f, 0));
            auto arm = limb(shirt, Vec3(0.11f, 0.55f, 0.12f), kSkin);
            Part(s, "Arm L", hips->transform(), arm, Painted(), Vec3(-0.28f, 0.57f, 0));
            Part(s, "Arm R", hips->transform(), arm, Painted(), Vec3(0.28f, 0.57f, 0));
            // The leg is 0.82 + 0.1 = 0.92 long and starts at 0.95 - 0.03 = 0.92, so the soles
            // land on y = 0. Changing the hip height or leg length means changing the other too.
            auto leg = limb(trousers, Vec3(0.16f, 0.82f, 0.17f), Vec3(0.15f, 0.12f, 0.1f));
            Part(s, "Leg L", hips->transform(), leg, Painted(), Vec3(-0.11f, -0.03f, 0));
            Part(s, "Leg R", hips->transform(), leg, Painted(), Vec3(0.11f, -0.03f, 0));
            return root;
        }};
}

// The whole description, footprint included, is copied into the lambda, so the caller's copy may
// change or go away. Walls and roof are separate parts because they use different materials.
Template Building(const BuildingDesc& desc) {
    return Template{"Building", [desc](Scene& s) {
                        GameObject* root = s.CreateObject("Building");
                        // With 12.8 m per repeat, a wall of the default 18 m runs v from 0 to
                        // about -1.41, which is 5.6 floors. The minus sign keeps the windows
                        // upright, as the texture's first row is the top.
                        MeshBuilder walls;
                        // One window bay is 3.2 m wide and one floor (3.2 m) high.
                        walls.SetUvScale(Vec2(1.0f / 12.8f, -1.0f / 12.8f));  // 4 bays per texture
                        walls.SetColor(desc.wall);
                        // No cap here: the top would get the window texture. The roof mesh closes
                        // the building instead.
                        walls.Extrude(desc.footprint, 0.0f, desc.height, false);
                        Part(s, "Walls", root->transform(), walls.Build(), Facade(), Vec3(0), true);
                        MeshBuilder roof;
                        roof.SetColor(desc.roof);
                        roof.Cap(desc.footprint, desc.height);
                        // A low parapet so the roof edge reads from the street.
                        roof.SetColor(desc.wall * 0.9f);
                        roof.Extrude(desc.footprint, desc.height, desc.height + 0.5f, false);
                        if (desc.roofBox) {
                            Bounds box;
                            // The roof box is placed from the footprint's bounding box, a little
                            // off its centre.
                            for (Vec2 p : desc.footprint) box.Add(Vec3(p.x, 0, p.y));
                            const Vec3 c = box.center();
                            const Vec3 e = box.extents();
                            roof.SetColor(desc.roof * 1.25f);
                            // Half of its 1.8 m height is 0.9, so the box rests on the roof. The
                            // min calls shrink it on small buildings.
                            roof.Box(Vec3(c.x + e.x * 0.25f, desc.height + 0.9f, c.z - e.z * 0.2f),
                                     Vec3(std::min(3.0f, e.x), 1.8f, std::min(2.5f, e.z)));
                        }
                        Part(s, "Roof", root->transform(), roof.Build(), Painted(), Vec3(0), true);
                        return root;
                    }};
}

}  // namespace eng::models
