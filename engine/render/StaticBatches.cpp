/*
 * Merges static renderers into combined meshes, grouped by material, layer, size class and grid
 * cell on the x/z plane. Update filters the list and compares it with the snapshot taken at the
 * last build. Only a new version number or a difference makes Rebuild discard everything and
 * refill snapshot and batches together.
 */
#include "engine/render/StaticBatches.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

void StaticBatches::Update(const std::vector<MeshRenderer*>& renderers, uint64_t staticVersion) {
    std::vector<MeshRenderer*> statics;
    for (MeshRenderer* r : renderers)
        if (r->isStatic() && r->mesh && r->material) statics.push_back(r);
    // Changed compares position by position, so the same renderers in another order also cause a
    // rebuild.
    if (staticVersion == version_ && !Changed(statics)) return;
    version_ = staticVersion;
    Rebuild(statics);
}

bool StaticBatches::Changed(const std::vector<MeshRenderer*>& statics) const {
    if (statics.size() != seen_.size()) return true;
    for (size_t i = 0; i < statics.size(); ++i) {
        const MeshRenderer* r = statics[i];
        const Seen& s = seen_[i];
        if (s.renderer != r || s.transformVersion != r->gameObject()->transform()->version() ||
            s.mesh != r->mesh.get() || s.material != r->material.get())
            return true;
    }
    return false;
}

void StaticBatches::Rebuild(const std::vector<MeshRenderer*>& statics) {
    seen_.clear();
    batches_.clear();
    using Key = std::tuple<const Material*, int, bool, int, int>;
    std::map<Key, size_t> index;
    for (MeshRenderer* r : statics) {
        const Transform* t = r->gameObject()->transform();
        seen_.push_back({r, t->version(), r->mesh.get(), r->material.get()});
        const Bounds box = r->worldBounds();
        const Vec3 centre = box.center();
        const Vec3 size = box.max - box.min;
        const bool detail = std::max(size.x, std::max(size.y, size.z)) < kDetailSize;
        const float cell = detail ? kDetailCellSize : kCellSize;
        const int layer = r->gameObject()->layer();
        // floor keeps cells equally wide across zero: with 160 m cells, x = -10 falls in cell -1
        // and x = 10 in cell 0, where a plain cast would put both in 0.
        const Key key{r->material.get(), layer, detail,
                      static_cast<int>(std::floor(centre.x / cell)),
                      static_cast<int>(std::floor(centre.z / cell))};
        // The size passed here is the slot the push_back below fills; for a known key emplace
        // keeps the stored index.
        auto [it, added] = index.emplace(key, batches_.size());
        if (added) batches_.push_back({r->material, std::make_shared<Mesh>(), layer, detail});
        batches_[it->second].mesh->Append(*r->mesh, t->localToWorldMatrix());
    }
}

}  // namespace eng
