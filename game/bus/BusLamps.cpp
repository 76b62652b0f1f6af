/*
 * Supplies the shared lamp colours and builds lamp objects from flat lenses. MakeLamp merges its
 * lenses into one mesh through LensMesh and gives the object a single material, so lenses that
 * must change separately need separate lamps.
 */
#include "game/bus/BusLamps.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace buslamps {

namespace {

std::shared_ptr<eng::Material> Unlit(eng::Vec4 color) {
    auto m = eng::Material::Create(eng::ShaderKind::Unlit);
    m->color = color;
    return m;
}

}  // namespace

// Created on first use and shared by every caller; changing its colour changes each lamp using it.
// The two reds work the same way.
const std::shared_ptr<eng::Material>& Amber() {
    static const auto m = Unlit({1.0f, 0.62f, 0.08f, 1});
    return m;
}

const std::shared_ptr<eng::Material>& TailRed() {
    static const auto m = Unlit({0.62f, 0.05f, 0.05f, 1});
    return m;
}

const std::shared_ptr<eng::Material>& BrakeRed() {
    static const auto m = Unlit({1.0f, 0.12f, 0.1f, 1});
    return m;
}

std::shared_ptr<eng::Mesh> LensMesh(const std::vector<Lens>& lenses) {
    eng::MeshBuilder b;
    for (const Lens& l : lenses) {
        const eng::Vec3 c = l.offset;
        // The corner cut follows the shorter side: a 0.4 by 0.2 lens has halves 0.2 and 0.1, so
        // the cut is 0.035.
        const float hx = l.size.x * 0.5f, hy = l.size.y * 0.5f, cut = std::min(hx, hy) * 0.35f;
        // Facing is used directly as the normal's z, so its sign picks the side the lens points
        // to.
        const eng::Vec3 n(0, 0, l.facing);
        // An octagon as a centre strip and two side wedges.
        b.Quad(c + eng::Vec3(-hx + cut, -hy, 0), c + eng::Vec3(hx - cut, -hy, 0),
               c + eng::Vec3(hx - cut, hy, 0), c + eng::Vec3(-hx + cut, hy, 0), n);
        // The sign mirrors one wedge to each side.
        for (float s : {-1.0f, 1.0f})
            b.Quad(c + eng::Vec3(s * (hx - cut), -hy, 0), c + eng::Vec3(s * hx, -hy + cut, 0),
                   c + eng::Vec3(s * hx, hy - cut, 0), c + eng::Vec3(s * (hx - cut), hy, 0), n);
    }
    return b.Build();
}

eng::GameObject* MakeLamp(eng::Scene& scene, eng::Transform* parent, const char* name,
                          const std::vector<Lens>& lenses,
                          const std::shared_ptr<eng::Material>& material) {
    eng::GameObject* go = scene.CreateObject(name, parent);
    go->AddComponent<eng::MeshRenderer>(LensMesh(lenses), material);
    return go;
}

}  // namespace buslamps
