/*
 * Works out the scale from canvas units to pixels and keeps the canvas registered with the UI
 * system while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace eng {

float Canvas::ScaleFor(Vec2 screen) const {
    if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    // The floor of 1 pixel keeps log2 finite on a zero-sized screen. For a 1920x1080 reference on
    // a 3840x1080 screen, logW is 1 and logH is 0, so a match of 0.5 gives 2^0.5, about 1.41,
    // while expand gives 1.
    const float logW = std::log2(std::max(1.0f, screen.x) / referenceResolution.x);
    const float logH = std::log2(std::max(1.0f, screen.y) / referenceResolution.y);
    if (expand) return std::exp2(std::min(logW, logH));
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * t);
}

float Canvas::scaleFactor() const {
    return ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::ForceUpdateCanvases() {
    if (UiSystem* ui = UiSystem::Current()) ui->Layout();
}

void Canvas::EngineEnable() {
    UiPart::EngineEnable();
    UiSystem::Ensure().Register(this);
}

void Canvas::EngineDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Unregister(this);
    UiPart::EngineDisable();
}

}  // namespace eng
