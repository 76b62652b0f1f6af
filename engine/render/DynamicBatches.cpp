/*
 * Groups renderers by material pointer for one camera and bakes each group of two or more into a
 * pooled world-space mesh. Begin empties the lists and rewinds the pool, Add files a renderer
 * under its material, and Finish turns the lists into merged groups and lone members. Add does not
 * check Mergeable itself.
 */
#include "engine/render/DynamicBatches.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

bool DynamicBatches::Mergeable(const MeshRenderer& r) {
    const Material& m = *r.material;
    if (m.transparent || m.additive) return false;  // drawn back to front, one by one
    if (m.shader != ShaderKind::Lit && m.shader != ShaderKind::Unlit) return false;
    return r.mesh->vertices.size() <= kMaxVertices && !r.mesh->indices.empty();
}

void DynamicBatches::Begin() {
    for (auto& [material, pending] : pending_) pending.members.clear();
    used_ = 0;
}

void DynamicBatches::Add(MeshRenderer& renderer, float distance, uint32_t index) {
    pending_[renderer.material.get()].members.push_back({&renderer, distance, index});
}

void DynamicBatches::Finish(std::vector<Group>& merged, std::vector<Member>& single) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        auto& members = it->second.members;
        if (members.empty()) {
            it = pending_.erase(it);  // a material no longer seen: forget it
            continue;
        }
        if (members.size() == 1) {
            single.push_back(members.front());
            ++it;
            continue;
        }
        // The pool grows only when every slot is taken; a merged mesh keeps its contents until a
        // Finish after the next Begin refills its slot.
        if (used_ == pool_.size()) pool_.push_back(std::make_shared<Mesh>());
        std::shared_ptr<Mesh>& mesh = pool_[used_++];
        mesh->vertices.clear();
        mesh->indices.clear();
        float nearest = members.front().distance;
        for (const Member& m : members) {
            mesh->Append(*m.renderer->mesh,
                         m.renderer->gameObject()->transform()->localToWorldMatrix());
            nearest = std::min(nearest, m.distance);
        }
        // Clearing the vertices leaves the reused mesh's old bounds in place and Append only
        // widens them, so they are rebuilt here.
        mesh->MarkChanged();
        merged.push_back({it->first, mesh, nearest});
        ++it;
    }
}

}  // namespace eng
