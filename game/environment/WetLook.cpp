/*
 * Darkens a set of shared materials while it is wet and restores them when dry, working from the
 * colour stored at registration so repeated switches never compound.
 */
#include "game/environment/WetLook.h"

#include "engine/render/Material.h"

void WetLook::Add(std::shared_ptr<eng::Material> material) {
    if (!material) return;
    for (const Entry& e : entries_)
        if (e.material == material) return;
    entries_.push_back({material, material->color});
    if (wet_) material->color = eng::Vec4(eng::Vec3(material->color) * wetFactor, 1);
}

void WetLook::SetWet(bool wet) {
    wet_ = wet;
    for (const Entry& e : entries_)
        e.material->color = wet ? eng::Vec4(eng::Vec3(e.dry) * wetFactor, e.dry.w) : e.dry;
}
