#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/HoleList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

/// Draws a mesh with a material at its object's transform, for every camera whose culling mask
/// has the object's layer. Sends OnBecameVisible / OnBecameInvisible to the behaviours on its
/// object when frustum culling finds it entering the view of some camera / leaving all of them;
/// culling runs in every render mode, headless included.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    /// A static renderer never moves; the renderer merges static renderers that share a
    /// material into a few large meshes so a whole city costs a handful of draw calls. Moving
    /// one still works (its batch is rebuilt), it just costs a rebuild.
    bool isStatic() const { return static_; }
    void SetStatic(bool value);

    /// Seen by at least one camera in the last rendered frame.
    bool isVisible() const { return visible_; }
    /// World-space box around the mesh; kept until the object moves or the mesh changes.
    Bounds worldBounds() const;

    /// Called once per frame before drawing, also headless; dynamic drawables (particles,
    /// lines) rebuild their mesh here. `dt` is the frame's game time.
    virtual void PrepareFrame(float /*dt*/) {}

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend class VisibilityPass;
    friend ListSlot& RenderSlot(MeshRenderer& r);
    // The world box of a renderer that has not moved is the one worked out last time: culling
    // asks for it for every renderer each frame, and most of a city never moves.
    struct BoundsCache {
        const Mesh* mesh = nullptr;
        uint32_t transformVersion = 0;
        Bounds local;
        Bounds world;
    };
    mutable BoundsCache bounds_;
    bool static_ = false;
    bool visible_ = false;
    ListSlot renderSlot_;  // place in the render world's list of live renderers
};

}  // namespace eng
