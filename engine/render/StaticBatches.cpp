/*
 * Merges the static renderers' meshes into larger world-space meshes, one per combination of
 * material, layer, size class and ground area. Update filters the renderers and asks Changed
 * whether the recorded state still matches; only when it doesn't does Rebuild start over from
 * nothing. Within a batch, triangles are laid out by small ground squares, each a Part with its
 * own index range and bounds, so part of a batch can be drawn alone.
 */
#include "engine/render/StaticBatches.h"

#include <algorithm>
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
    if (staticVersion == version_ && !Changed(statics)) return;
    version_ = staticVersion;
    Rebuild(statics);
}

bool StaticBatches::Changed(const std::vector<MeshRenderer*>& statics) const {
    if (statics.size() != seen_.size()) return true;
    // Compared position by position, so the same renderers in a different order also count as a
    // change. The transform version matters because Rebuild bakes each matrix into the merged
    // vertices.
    for (size_t i = 0; i < statics.size(); ++i) {
        const MeshRenderer* r = statics[i];
        const Seen& s = seen_[i];
        if (s.renderer != r || s.transformVersion != r->gameObject()->transform()->version() ||
            s.mesh != r->mesh.get() || s.material != r->material.get())
            return true;
    }
    return false;
}

namespace {

// Position of square (x, z) of a kPartsPerSide-wide area along the Z-order curve: the bits of
// x and z interleaved, so each 2x2 block of squares is one run.
int ZOrder(int x, int z) {
    // Bits of x go to even places, bits of z to odd ones: x = 3, z = 1 gives 1 + 4 + 2 = 7, the
    // last of the block holding codes 4 to 7. Eight bits cover coordinates up to 255.
    int code = 0;
    for (int bit = 0; bit < 8; ++bit) {
        code |= ((x >> bit) & 1) << (2 * bit);
        code |= ((z >> bit) & 1) << (2 * bit + 1);
    }
    return code;
}

}  // namespace

void StaticBatches::Rebuild(const std::vector<MeshRenderer*>& statics) {
    seen_.clear();
    batches_.clear();
    using Key = std::tuple<const Material*, int, bool, int, int>;
    std::map<Key, size_t> index;
    // Per batch, its renderers by square of the area (Z order), appended square by square.
    std::vector<std::map<int, std::vector<MeshRenderer*>>> squares;
    for (MeshRenderer* r : statics) {
        const Transform* t = r->gameObject()->transform();
        seen_.push_back({r, t->version(), r->mesh.get(), r->material.get()});
        const Bounds box = r->worldBounds();
        const Vec3 centre = box.center();
        const Vec3 size = box.max - box.min;
        const bool detail = std::max(size.x, std::max(size.y, size.z)) < kDetailSize;
        const float cell = detail ? kDetailCellSize : kCellSize;
        const int layer = r->gameObject()->layer();
        // Floor, not a plain cast, which would fold the areas on both sides of zero into one.
        const float cx = std::floor(centre.x / cell), cz = std::floor(centre.z / cell);
        const Key key{r->material.get(), layer, detail, static_cast<int>(cx), static_cast<int>(cz)};
        // The stored value is the new batch's position, so batches_ and squares must grow
        // together.
        auto [it, added] = index.emplace(key, batches_.size());
        if (added) {
            batches_.push_back({r->material, std::make_shared<Mesh>(), layer, detail, {}});
            squares.emplace_back();
        }
        const auto square = [&](float at, float areaStart) {
            const int s = static_cast<int>((at / cell - areaStart) * kPartsPerSide);
            // A centre a quarter cell below zero has area -1 and lies 0.75 of the way across it.
            // The clamp keeps rounding at the edge inside the area.
            return std::clamp(s, 0, kPartsPerSide - 1);
        };
        squares[it->second][ZOrder(square(centre.x, cx), square(centre.z, cz))].push_back(r);
    }
    for (size_t b = 0; b < batches_.size(); ++b) {
        Mesh& mesh = *batches_[b].mesh;
        // The map iterates in ascending code, which puts neighbouring squares' index ranges next
        // to each other.
        for (const auto& [code, members] : squares[b]) {
            Part part;
            part.firstIndex = static_cast<uint32_t>(mesh.indices.size());
            for (MeshRenderer* r : members) {
                mesh.Append(*r->mesh, r->gameObject()->transform()->localToWorldMatrix());
                part.bounds.Add(r->worldBounds());
            }
            part.indexCount = static_cast<uint32_t>(mesh.indices.size()) - part.firstIndex;
            if (part.indexCount > 0) batches_[b].parts.push_back(part);
        }
    }
}

}  // namespace eng
