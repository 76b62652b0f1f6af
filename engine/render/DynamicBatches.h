#pragma once
// Private to engine/render: merges the small moving renderers one camera sees that share an
// opaque material into one mesh a frame, so a crowd of jointed figures or a street of traffic
// cars costs a draw per material instead of a draw per part.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshRenderer;

class DynamicBatches {
public:
    /// A merged group: `mesh` holds every member in world space; `distance` is the nearest
    /// member's, so front-to-back order still puts the group where its first member is.
    struct Group {
        Material* material = nullptr;
        std::shared_ptr<Mesh> mesh;
        float distance = 0;
    };

    /// True for a renderer this merges: opaque lit or unlit material and a small mesh (a big
    /// one costs more to copy every frame than its draw call saves).
    static bool Mergeable(const MeshRenderer& renderer);
    /// A renderer added to a camera's collection: its eye distance and its index among the
    /// visibility pass's renderers (where its world bounds are).
    struct Member {
        MeshRenderer* renderer = nullptr;
        float distance = 0;
        uint32_t index = 0;
    };

    /// Meshes above this many vertices are drawn on their own.
    static constexpr size_t kMaxVertices = 1024;

    /// Starts a camera's collection; groups of the last camera are dropped.
    void Begin();
    /// Adds a mergeable renderer seen at `distance` from the eye (`index`: see Member).
    void Add(MeshRenderer& renderer, float distance, uint32_t index);
    /// Builds the merged meshes of groups with two or more members and hands back the lone
    /// members as they are: `merged` gets the groups, `single` the renderers to draw alone.
    void Finish(std::vector<Group>& merged, std::vector<Member>& single);

private:
    struct Pending {
        std::vector<Member> members;
    };
    std::map<Material*, Pending> pending_;
    // Meshes are reused frame to frame (their GL buffers too), one pool slot per group.
    std::vector<std::shared_ptr<Mesh>> pool_;
    size_t used_ = 0;
};

}  // namespace eng
