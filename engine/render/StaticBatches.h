#pragma once
// Private to engine/render: merges static renderers that share a material into one mesh per
// area of the city, so thousands of buildings cost a few dozen draw calls.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshRenderer;

class StaticBatches {
public:
    /// A run of a batch's indices holding the renderers of one small square of its area, so a
    /// view that sees a corner of the area (the minimap's) draws only that corner.
    struct Part {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        Bounds bounds;
    };
    struct Batch {
        std::shared_ptr<Material> material;
        std::shared_ptr<Mesh> mesh;
        int layer = 0;
        /// Made of small things (trees, lamps): skipped beyond the detail distance.
        bool detail = false;
        /// The batch's squares in Z order (neighbours mostly follow each other in the indices,
        /// so the parts a view sees join into few draws).
        std::vector<Part> parts;
    };

    /// Rebuilds when the static set changed or one of them moved or changed mesh or material.
    void Update(const std::vector<MeshRenderer*>& renderers, uint64_t staticVersion);
    const std::vector<Batch>& batches() const { return batches_; }

    /// Side of the square areas batches are cut into, in metres: large enough for few draws,
    /// small enough that culling still skips what is behind the camera.
    static constexpr float kCellSize = 400.0f;
    /// Renderers smaller than this (largest side, metres) count as detail, batched in smaller
    /// areas so the detail distance can drop them cell by cell.
    static constexpr float kDetailSize = 10.0f;
    static constexpr float kDetailCellSize = 80.0f;
    /// Each area is cut into this many squares a side for finer culling.
    static constexpr int kPartsPerSide = 4;

private:
    struct Seen {
        const MeshRenderer* renderer;
        uint32_t transformVersion;
        const Mesh* mesh;
        const Material* material;
    };
    bool Changed(const std::vector<MeshRenderer*>& statics) const;
    void Rebuild(const std::vector<MeshRenderer*>& statics);

    uint64_t version_ = 0;
    std::vector<Seen> seen_;
    std::vector<Batch> batches_;
};

}  // namespace eng
