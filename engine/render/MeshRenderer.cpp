#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

namespace eng {

RenderWorld& RenderWorld::Get() {
    static RenderWorld world;
    return world;
}

void MeshRenderer::SetStatic(bool value) {
    if (value == static_) return;
    static_ = value;
    if (isActiveAndEnabled()) ++RenderWorld::Get().staticVersion;
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return Bounds{};
    const Transform* t = gameObject()->transform();
    const Bounds& local = mesh->bounds();
    // The local box is compared as well as the mesh: dynamic drawables rebuild theirs in place.
    BoundsCache& c = bounds_;
    if (c.mesh != mesh.get() || c.transformVersion != t->version() || c.local.min != local.min ||
        c.local.max != local.max)
        c = {mesh.get(), t->version(), local, local.Transformed(t->localToWorldMatrix())};
    return c.world;
}

ListSlot& RenderSlot(MeshRenderer& r) {
    return r.renderSlot_;
}

void MeshRenderer::EngineEnable() {
    RenderWorld::Get().renderers.Add(*this);
    if (static_) ++RenderWorld::Get().staticVersion;
}

void MeshRenderer::EngineDisable() {
    RenderWorld::Get().renderers.Remove(*this);
    if (static_) ++RenderWorld::Get().staticVersion;
    // A renderer that is switched off is forgotten by culling without a message: its object is
    // usually going away, and the next enable starts from "not visible" again.
    visible_ = false;
}

}  // namespace eng
