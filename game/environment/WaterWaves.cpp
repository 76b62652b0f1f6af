/*
 * Scrolls a water material's texture offset from a coroutine that runs between the visible and
 * invisible callbacks.
 */
#include "game/environment/WaterWaves.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void WaterWaves::Awake() {
    if (material) return;
    if (auto* r = gameObject()->GetComponent<eng::MeshRenderer>()) material = r->material;
}

void WaterWaves::OnBecameVisible() {
    isVisible = true;
    // Ends any earlier run first, since two loops would write competing offsets to the same
    // material.
    StopRoutine(routine_);
    routine_ = StartRoutine(IEAddOffset());
}

void WaterWaves::OnBecameInvisible() {
    isVisible = false;
    StopRoutine(routine_);
}

eng::Routine WaterWaves::IEAddOffset() {
    eng::Vec2 offset(0, 0);
    while (true) {
        if (material) material->mainTextureOffset = offset;
        co_await eng::NextFrame{};
        offset += eng::Vec2(xOffsetSpeed, yOffsetSpeed);
    }
}
