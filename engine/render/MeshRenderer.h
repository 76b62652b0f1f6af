#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

/// Draws a mesh with a material at its object's transform, for every camera whose culling mask
/// has the object's layer. Sends OnBecameVisible / OnBecameInvisible to the behaviours on its
/// object when frustum culling finds it entering the view of some camera / leaving all of them.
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

    /// Seen by at least one camera in the last rendered frame (always false headless).
    bool isVisible() const { return visible_; }
    /// World-space box around the mesh.
    Bounds worldBounds() const;

    /// Called once per frame before drawing, also headless; dynamic drawables (particles,
    /// lines) rebuild their mesh here. `dt` is the frame's game time.
    virtual void PrepareFrame(float /*dt*/) {}

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend class ScenePass;
    bool static_ = false;
    bool visible_ = false;
};

}  // namespace eng
