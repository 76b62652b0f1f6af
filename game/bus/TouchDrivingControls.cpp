/*
 * Builds the on-screen pedals, steering buttons, steering wheel and tilt note, and turns pointer
 * events on them into values in the shared TouchControls object. Each pedal or button writes its
 * own field on press and release, while the wheel gathers drag steps into an angle and publishes
 * it as a fraction of full lock. A layout behaviour reads the touch mode from the vehicle settings
 * every frame, switches the three steering groups to match, then moves the dashboard and after it
 * the fuel gauge, whose place can depend on the dashboard's. The builder runs that layout once
 * itself, so the groups already match the mode when it returns.
 */
#include "game/bus/TouchDrivingControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/platform/AdSpace.h"
#include "packages/vehicle/VehicleInput.h"
#include "packages/vehicle/VehicleSettings.h"

namespace {

using eng::Vec2;
using eng::Vec4;
using pkg::vehicle::TouchControls;
using pkg::vehicle::TouchInputMode;
using Style = eng::Theme::TextStyle;

eng::RectTransform* Rt(eng::GameObject* go) {
    return eng::RectTransform::Of(go);
}

// Faint while idle so the corners still show the street; solid under the thumb.
constexpr float kIdleAlpha = 0.55f, kHeldAlpha = 0.9f;

Vec4 WithAlpha(Vec4 c, float a) {
    c.w = a;
    return c;
}

// Makes a panel that takes the presses, with an icon and, unless `caption` is null, a label near
// its bottom edge. Icon and label are not raycast targets, so a finger landing on them still
// presses the panel, which carries the TouchHoldControl.
TouchHoldControl* HoldControl(eng::Transform* parent, const char* name, const char* icon,
                              const char* caption, TouchPart part, Vec4 color, Vec2 anchor,
                              Vec2 pos, Vec2 size) {
    const eng::Theme& t = eng::Theme::Get();
    eng::GameObject* go = t.MakePanel(parent, name, size, WithAlpha(color, kIdleAlpha), 36);
    Rt(go)->Place(anchor, pos, size);
    eng::Text* glyph = t.MakeIcon(go->transform(), std::string(name) + " Icon", icon,
                                  std::min(size.x, size.y) * 0.55f, t.palette.textLight);
    // With a caption the icon moves up 18 units to leave the label room; without one it is
    // centred.
    Rt(glyph->gameObject())->Place({0.5f, 0.5f}, {0, caption ? 18.0f : 0.0f}, {size.x, size.x});
    glyph->raycastTarget = false;
    if (caption) {
        eng::Text* label =
            t.MakeLabel(go->transform(), std::string(name) + " Caption", caption, Style::Caption);
        Rt(label->gameObject())->Place({0.5f, 0}, {0, 16}, {size.x, 40});
        label->color = t.palette.textLight;
        label->raycastTarget = false;
    }
    auto* control = go->AddComponent<TouchHoldControl>();
    control->part = part;
    control->face = go->GetComponent<eng::Image>();
    // The same colour the panel was made with, so a release brings back exactly the look it
    // started with.
    control->idleColor = WithAlpha(color, kIdleAlpha);
    control->heldColor = WithAlpha(color, kHeldAlpha);
    return control;
}

// The group fills its parent, so controls anchored to a corner of the group sit in that corner of
// the parent, and the whole set can be shown or hidden through one object.
eng::GameObject* Group(eng::Scene& scene, eng::Transform* parent, const char* name) {
    eng::GameObject* go = eng::CreateUiObject(scene, name, parent);
    Rt(go)->Stretch();
    return go;
}

eng::GameObject* BuildWheel(eng::Scene& scene, eng::Transform* parent) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* group = Group(scene, parent, "Steering Wheel Controls");
    const float d = 400;
    eng::GameObject* rim = t.MakePanel(group->transform(), "Touch Steering Wheel", {d, d},
                                       WithAlpha(p.primaryDark, kIdleAlpha), d / 2);
    // Turned about its middle, so the pivot sits there rather than at the corner it hangs from.
    eng::RectTransform* rt = Rt(rim);
    // The position is that of the wheel's middle: 40 + 400 / 2 = 240 on each axis, which leaves a
    // margin of 40 to the left and below.
    rt->Place({0, 0}, {40 + d / 2, 40 + d / 2}, {d, d});
    rt->pivot = {0.5f, 0.5f};
    // The hub and a spoke pointing up, so the turn can be seen.
    eng::GameObject* hub = t.MakePanel(rim->transform(), "Wheel Hub", {d * 0.55f, d * 0.55f},
                                       WithAlpha(p.primary, 0.8f), d * 0.275f);
    Rt(hub)->Place({0.5f, 0.5f}, {0, 0}, {d * 0.55f, d * 0.55f});
    eng::GameObject* spoke = t.MakePanel(rim->transform(), "Wheel Spoke", {40, d * 0.22f},
                                         WithAlpha(p.accent, 0.9f), 20);
    Rt(spoke)->Place({0.5f, 1}, {0, -6}, {40, d * 0.22f});
    // The hub and spoke let presses through to the rim, which holds the TouchSteeringWheel.
    for (eng::GameObject* part : {hub, spoke})
        if (auto* img = part->GetComponent<eng::Image>()) img->raycastTarget = false;
    rim->AddComponent<TouchSteeringWheel>();
    return group;
}

eng::GameObject* BuildTiltNote(eng::Scene& scene, eng::Transform* parent) {
    const eng::Theme& t = eng::Theme::Get();
    eng::GameObject* group = Group(scene, parent, "Tilt Controls");
    eng::GameObject* note =
        t.MakePanel(group->transform(), "Tilt Note", {300, 110}, WithAlpha(t.palette.panel, 0.8f));
    Rt(note)->Place({0, 0}, {40, 40}, {300, 110});
    eng::Text* icon =
        t.MakeIcon(note->transform(), "Tilt Icon", "screen_rotation", 64, t.palette.primary);
    Rt(icon->gameObject())->Place({0, 0.5f}, {20, 0}, {70, 70});
    eng::Text* text = t.MakeLabel(note->transform(), "Tilt Text", "Tilt to steer", Style::Body,
                                  eng::TextAnchor::MiddleLeft);
    Rt(text->gameObject())->Stretch(100, 0, 10, 0);
    for (eng::Graphic* g : {static_cast<eng::Graphic*>(icon), static_cast<eng::Graphic*>(text)})
        g->raycastTarget = false;
    if (auto* img = note->GetComponent<eng::Image>()) img->raycastTarget = false;
    return group;
}

}  // namespace

void TouchHoldControl::OnPointerDown(eng::PointerEventData& e) {
    // The first finger keeps the control; a second one pressing it is ignored, and so is its lift,
    // because the ids differ.
    if (held()) return;
    finger_ = e.pointerId;
    Write(true);
}

void TouchHoldControl::OnPointerUp(eng::PointerEventData& e) {
    if (e.pointerId != finger_) return;
    finger_ = kNone;
    Write(false);
}

void TouchHoldControl::OnDisable() {
    // A control nobody holds writes nothing when hidden, so it does not overwrite the shared value
    // for its part.
    if (!held()) return;
    finger_ = kNone;
    Write(false);
}

void TouchHoldControl::Write(bool down) {
    TouchControls& c = TouchControls::Get();
    switch (part) {
        case TouchPart::Gas:
            c.gas = down ? 1.0f : 0.0f;
            break;
        case TouchPart::Brake:
            c.brake = down ? 1.0f : 0.0f;
            break;
        case TouchPart::Left:
            c.steerLeft = down;
            break;
        case TouchPart::Right:
            c.steerRight = down;
            break;
    }
    if (eng::Image* img = face.Get()) img->color = down ? heldColor : idleColor;
}

// Measures from the wheel's centre in screen space, the space pointer positions come in. A point
// right of the hub gives 0, one straight below gives 90 and one straight above gives -90. The
// centre is also the pivot, so turning the wheel does not shift it.
float TouchSteeringWheel::Bearing(Vec2 screen) const {
    const eng::RectTransform* rt = eng::RectTransform::Of(gameObject());
    const Vec2 hub = rt ? rt->localToScreen().Apply(rt->rect().center()) : screen;
    const Vec2 d = screen - hub;
    // Screen y points up: clockwise, the way the wheel turns right, is minus the usual angle.
    return -std::atan2(d.y, d.x) * 180.0f / eng::math::kPi;
}

void TouchSteeringWheel::OnPointerDown(eng::PointerEventData& e) {
    if (held()) return;
    finger_ = e.pointerId;
    // Only the starting bearing is stored and the angle is left alone, so the wheel does not jump
    // to the finger, even when caught while spinning back.
    lastBearing_ = Bearing(e.position);
}

void TouchSteeringWheel::OnDrag(eng::PointerEventData& e) {
    if (e.pointerId != finger_) return;
    const float bearing = Bearing(e.position);
    // Round the shorter way, so crossing the left side of the hub does not jump a turn.
    float step = std::remainder(bearing - lastBearing_, 360.0f);
    // Updated even when the clamp below swallows the step. Movement past the lock is therefore not
    // saved up, and the wheel starts back as soon as the finger reverses. Example for the step:
    // from 170 to -170 the difference is -340, which the remainder turns into 20.
    lastBearing_ = bearing;
    angle_ = std::clamp(angle_ + step, -lockDegrees, lockDegrees);
    Show();
}

void TouchSteeringWheel::OnPointerUp(eng::PointerEventData& e) {
    if (e.pointerId == finger_) finger_ = kNone;
}

// Unlike a lift, which lets Update() bring the wheel back gradually, hiding it centres it at once
// and publishes zero, as no steering may linger from a hidden wheel.
void TouchSteeringWheel::OnDisable() {
    finger_ = kNone;
    angle_ = 0;
    Show();
}

void TouchSteeringWheel::Update() {
    if (!held() && angle_ != 0) {
        const float back = returnDegreesPerSecond * eng::Time::deltaTime();
        // Each side is limited at 0 so the return cannot overshoot and swing past the middle. At
        // 540 degrees per second a wheel at 180 is back in a third of a second.
        angle_ = angle_ > 0 ? std::max(0.0f, angle_ - back) : std::min(0.0f, angle_ + back);
        Show();
    }
}

void TouchSteeringWheel::Show() {
    // The result runs from -1 to 1, with right positive: 90 degrees of a 180 degree lock gives
    // 0.5. A lock of 0 gives 0 instead of a division by zero.
    TouchControls::Get().wheel = lockDegrees > 0 ? angle_ / lockDegrees : 0;
    // A UI element turns counter-clockwise for a positive z angle.
    transform()->SetLocalEulerAngles(eng::Vec3(0, 0, -angle_));
}

void TouchControlsLayout::Update() {
    const TouchInputMode mode = pkg::vehicle::VehicleSettings::Get().touchInputMode;
    if (eng::GameObject* g = buttons.Get()) g->SetActive(mode == TouchInputMode::Buttons);
    if (eng::GameObject* g = wheel.Get()) g->SetActive(mode == TouchInputMode::SteeringWheel);
    if (eng::GameObject* g = tilt.Get()) g->SetActive(mode == TouchInputMode::Tilt);
    eng::RectTransform* d = dashboard.Get();
    if (!d) return;
    // Set before the overlap test, which needs the dashboard's right edge for the current mode.
    // Any mode other than buttons or wheel takes the tilt position.
    d->anchoredPosition.x = mode == TouchInputMode::Buttons         ? dashboardBesideButtons
                            : mode == TouchInputMode::SteeringWheel ? dashboardBesideWheel
                                                                    : dashboardBesideTilt;
    // The banner sits in the middle of the bottom edge, so on a wide screen it may leave the
    // dashboard room beside it; the HUD's own width says how wide the canvas is.
    const eng::Transform* parent = d->transform()->parent();
    const eng::RectTransform* hud = parent ? eng::RectTransform::Of(parent->gameObject()) : nullptr;
    // Without a parent rectangle the width counts as 0, which puts the banner's left edge below
    // zero, so a dashboard at a positive x is raised above the banner.
    const float width = hud ? hud->rect().w : 0;
    const float bannerLeft = width / 2 - ad_space::kBannerHalfWidth - ad_space::kGap;
    const bool meets = d->anchoredPosition.x + d->sizeDelta.x > bannerLeft;
    d->anchoredPosition.y = meets ? ad_space::kAboveBanner : dashboardFloor;
    PlaceFuelGauge(mode, *d);
}

void TouchControlsLayout::PlaceFuelGauge(TouchInputMode mode, const eng::RectTransform& dash) {
    // Looked up until found, then kept. The gauge's own position is saved at that moment, before
    // the assignment below can move it, so that leaving wheel mode can restore it.
    if (!fuelGauge) {
        const eng::Transform* hud = dash.transform()->parent();
        const eng::Transform* found = hud ? hud->Find("Fuel Gauge") : nullptr;
        if (!found) return;
        fuelGauge = eng::RectTransform::Of(found->gameObject());
        if (fuelGauge) gaugeHome_ = fuelGauge->anchoredPosition;
    }
    eng::RectTransform* g = fuelGauge.Get();
    if (!g) return;
    g->anchoredPosition =
        mode == TouchInputMode::SteeringWheel
            ? dash.anchoredPosition + eng::Vec2(0, dash.sizeDelta.y + ad_space::kGap)
            : gaugeHome_;
}

TouchControlsLayout* BuildTouchDrivingControls(eng::Scene& scene) {
    eng::GameObject* hud = scene.Find("HUD", true);
    // The container must already exist under the HUD; if either is absent the function returns
    // null and adds nothing.
    eng::Transform* container = hud ? hud->transform()->Find("Driving Controls") : nullptr;
    if (!container) return nullptr;
    const auto& p = eng::Theme::Get().palette;
    eng::Transform* c = container;
    // The pedals in the lower-right corner, the throttle outermost under the right thumb, both
    // below the column of bus buttons on the right edge.
    HoldControl(c, "Gas Pedal", "expand_less", "GAS", TouchPart::Gas, p.success, {1, 0}, {-40, 40},
                {210, 260});
    HoldControl(c, "Brake Pedal", "pan_tool", "BRAKE", TouchPart::Brake, p.danger, {1, 0},
                {-270, 40}, {230, 210});
    // The two buttons share a group so the layout can switch them together. The pedals go straight
    // into the container and stay available in every mode.
    eng::GameObject* buttons = Group(scene, c, "Steering Buttons");
    HoldControl(buttons->transform(), "Steer Left Button", "arrow_left", nullptr, TouchPart::Left,
                p.primaryDark, {0, 0}, {40, 40}, {200, 200});
    HoldControl(buttons->transform(), "Steer Right Button", "arrow_right", nullptr,
                TouchPart::Right, p.primaryDark, {0, 0}, {260, 40}, {200, 200});
    auto* layout = container->gameObject()->AddComponent<TouchControlsLayout>();
    layout->buttons = buttons;
    layout->wheel = BuildWheel(scene, c);
    layout->tilt = BuildTiltNote(scene, c);
    // A dashboard is optional, but it is searched for only here, so it has to be in the HUD before
    // this call. Without it the layout still switches the steering groups but leaves the fuel
    // gauge where it is.
    if (eng::Transform* dash = hud->transform()->Find("Dashboard"))
        layout->dashboard = Rt(dash->gameObject());
    layout->Update();
    return layout;
}
