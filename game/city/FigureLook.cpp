/*
 * Turns a look into a callback that gives each body part a box mesh and a coloured material. Both
 * come from caches keyed by the exact float components, so equal sizes or colours share one
 * object, which the static map keeps alive until the program ends.
 */
#include "game/city/FigureLook.h"

#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

std::shared_ptr<eng::Material> FigureCloth(eng::Vec3 color) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<eng::Material>> cache;
    auto& m = cache[{color.x, color.y, color.z}];
    if (!m) {
        m = eng::Material::Create(eng::ShaderKind::Lit);
        m->color = eng::Vec4(color, 1);
    }
    return m;
}

std::shared_ptr<eng::Mesh> FigurePartMesh(eng::Vec3 size) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<eng::Mesh>> cache;
    auto& m = cache[{size.x, size.y, size.z}];
    if (!m) m = eng::meshes::Box(size);
    return m;
}

eng::FigureVisuals DressFigure(const FigureLook& look) {
    return [look](eng::GameObject* visual, eng::FigurePart part, eng::Vec3 size) {
        // Counts on the leg parts standing last in FigurePart, from LeftUpperLeg on; a later
        // non-leg part would get trousers.
        const bool legs = part >= eng::FigurePart::LeftUpperLeg;
        const bool bare = part == eng::FigurePart::Head || part == eng::FigurePart::LeftLowerArm ||
                          part == eng::FigurePart::RightLowerArm;
        const eng::Vec3 color = bare ? look.skin : legs ? look.trousers : look.shirt;
        visual->AddComponent<eng::MeshRenderer>(FigurePartMesh(size), FigureCloth(color));
    };
}
