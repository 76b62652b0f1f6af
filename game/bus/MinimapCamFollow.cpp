/*
 * Places the minimap camera over the bus, puts up the map picture on request, and pulls markers
 * back inside the round mask. Both followers run in LateUpdate, and the marker one relies on the
 * radius measured in Start.
 */
#include "game/bus/MinimapCamFollow.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void MinimapCamFollow::LateUpdate() {
    eng::Transform* bus = playerTransform.Get();
    if (!bus) return;
    const eng::Vec3 p = bus->position();
    transform()->SetPosition({p.x, p.y + playerOffset, p.z});
}

void MinimapRef::BTNAssignMapImage() {
    pkg::minimap::SetActiveProfile(profile);
    if (eng::Transform* container = mapContainer.Get())
        if (auto* image = container->gameObject()->GetComponentInChildren<eng::Image>(true)) {
            if (MinimapSprite) image->sprite = *MinimapSprite;
            image->color = eng::Vec4(1, 1, 1, 1);
        }
    if (eng::Image* bg = bgImage.Get()) bg->color = eng::Vec4(1, 1, 1, 1);
}

eng::Vec2 ClampToMinimap(eng::Vec2 point, float radius) {
    const float d = glm::length(point);
    // With radius 50, (60, 80) has length 100 and is halved to (30, 40). The second test matters
    // only for a negative radius, where a centred point would divide by zero.
    if (d <= radius || d <= 0) return point;
    return point * (radius / d);
}

void IndicatorMoveWithInMap::Start() {
    if (!minimapRectTransform)
        if (eng::GameObject* mask = eng::FindObject("Minimap Mask"))
            minimapRectTransform = mask->transform();
    eng::Transform* mask = minimapRectTransform.Get();
    const eng::RectTransform* rect = mask ? eng::RectTransform::Of(mask->gameObject()) : nullptr;
    // Without a rectangle maskRadius keeps its value; at 0 a marker is pulled to the centre.
    if (!rect) return;
    // The mask's rectangle comes from the layout pass, which may not have reached it yet.
    if (rect->rect().w <= 0) eng::Canvas::ForceUpdateCanvases();
    // Measured once: a mask resized later keeps the old radius.
    maskRadius = rect->rect().w * 0.5f;
}

void IndicatorMoveWithInMap::LateUpdate() {
    eng::Transform* mask = minimapRectTransform.Get();
    if (!mask) return;
    // Markers sit under the mask, so their local position is already in its coordinates.
    const eng::Vec3 p = transform()->localPosition();
    const eng::Vec2 clamped = ClampToMinimap(eng::Vec2(p.x, p.y), maskRadius);
    transform()->SetLocalPosition(eng::Vec3(clamped, 0));
}
