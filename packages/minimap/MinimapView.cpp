/*
 * Each update applies a changed profile, drops icons whose marker has left the registry, then
 * creates missing icons and repositions them. The entry list links these passes: a marker without
 * an entry gets a new icon, and an entry without an icon is erased.
 */
#include "packages/minimap/MinimapView.h"

#include <algorithm>

#include "engine/core/DestroyQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "packages/minimap/MinimapProfile.h"
#include "packages/minimap/NavigationMarker.h"

namespace pkg::minimap {

eng::GameObject* MinimapView::IconOf(const NavigationMarker& marker) const {
    for (const Entry& e : entries_)
        if (e.marker.Get() == &marker) return e.icon.Get();
    return nullptr;
}

// Subtracting a half moves the viewport origin to the centre: on a 200 by 200 view, (0.75, 0.5)
// becomes (50, 0). Without a camera or rect the result is the centre.
eng::Vec2 MinimapView::MapPoint(eng::Vec3 world) const {
    const eng::Camera* cam = minimapCamera.Get();
    const eng::RectTransform* rect = eng::RectTransform::Of(gameObject());
    if (!cam || !rect) return eng::Vec2(0);
    const eng::Vec3 vp = cam->WorldToViewportPoint(world);
    const eng::Vec2 size = rect->rect().size();
    return (eng::Vec2(vp.x, vp.y) - eng::Vec2(0.5f)) * size;
}

void MinimapView::ApplyProfile() {
    // The stored version starts at -1 and the counter at 0, so the first update gets past this
    // check.
    if (profileVersion_ == ProfileVersion()) return;
    profileVersion_ = ProfileVersion();
    if (eng::Camera* cam = minimapCamera.Get()) {
        cam->orthographicSize = ActiveProfile().viewRadiusMetres;
        cam->backgroundColor = ActiveProfile().background;
    }
}

eng::GameObject* MinimapView::MakeIcon(NavigationMarker& marker) {
    eng::Text* icon =
        eng::Theme::Get().MakeIcon(transform(), "Marker " + marker.gameObject()->name(),
                                   marker.icon, marker.size, marker.color);
    icon->raycastTarget = false;
    eng::GameObject* go = icon->gameObject();
    eng::RectTransform::Of(go)->Place({0.5f, 0.5f}, {0, 0}, {marker.size, marker.size});
    // Runs before the entry is stored, so IconOf still returns null for this marker inside the
    // callback.
    if (onIconCreated) onIconCreated(*go, marker);
    return go;
}

void MinimapView::Update() {
    ApplyProfile();
    // Drop the icons of markers that were disabled or destroyed.
    const auto& active = NavigationMarker::Active();
    for (Entry& e : entries_) {
        NavigationMarker* m = e.marker.Get();
        if (!m || std::find(active.begin(), active.end(), m) == active.end()) {
            if (eng::GameObject* icon = e.icon.Get()) eng::Destroy(icon);
            // An empty icon reference is what the erase below looks for; a marker enabled again
            // later gets a fresh icon.
            e.icon = nullptr;
        }
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.icon; }),
        entries_.end());
    for (NavigationMarker* m : active) {
        eng::GameObject* icon = IconOf(*m);
        if (!icon) {
            icon = MakeIcon(*m);
            entries_.push_back({m, icon});
        }
        const eng::Vec2 p = MapPoint(m->transform()->position());
        icon->transform()->SetLocalPosition(eng::Vec3(p, 0));
        // Hidden icons keep their entry and go on moving, so they can reappear. With w at 200, an
        // icon 100 units out shows and one at 101 hides.
        if (!m->clampToRim) {
            const eng::RectTransform* rect = eng::RectTransform::Of(gameObject());
            const float radius = rect ? rect->rect().w * 0.5f : 0;
            icon->SetActive(glm::length(p) <= radius);
        }
    }
}

}  // namespace pkg::minimap
