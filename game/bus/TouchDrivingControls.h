#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "packages/vehicle/VehicleSettings.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
class Scene;
}  // namespace eng

/// What an on-screen pedal or steering button holds down.
enum class TouchPart { Gas, Brake, Left, Right };

/// A pedal or steering button of the on-screen controls. It is held from the moment a finger
/// (or the mouse) goes down on it until that finger lifts, wherever the finger wanders, so a
/// thumb that slides off the pedal keeps the bus going. Hiding the control lets it go: the
/// controls vanish at a stop and must not leave the throttle stuck down.
class TouchHoldControl : public eng::Behaviour,
                         public eng::IPointerDownHandler,
                         public eng::IPointerUpHandler {
public:
    TouchPart part = TouchPart::Gas;
    /// Darkens while held, like a pressed button.
    eng::Ref<eng::Image> face;
    eng::Vec4 idleColor{1}, heldColor{1};

    bool held() const { return finger_ != kNone; }
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    static constexpr int kNone = -1000;
    void Write(bool down);
    int finger_ = kNone;
};

/// The on-screen steering wheel: a finger turns it round its hub as a hand turns a real one, up
/// to `lockDegrees` either way for a full lock; let go, it spins back to the middle.
class TouchSteeringWheel : public eng::Behaviour,
                           public eng::IPointerDownHandler,
                           public eng::IPointerUpHandler,
                           public eng::IDragHandler {
public:
    float lockDegrees = 180;
    float returnDegreesPerSecond = 540;

    /// Degrees turned, positive to the right.
    float angle() const { return angle_; }
    bool held() const { return finger_ != kNone; }
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    bool UsesDragThreshold() const override { return false; }
    void Update() override;

protected:
    void OnDisable() override;

private:
    static constexpr int kNone = -1000;
    /// Direction from the hub to a screen point, degrees clockwise.
    float Bearing(eng::Vec2 screen) const;
    void Show();
    int finger_ = kNone;
    float angle_ = 0, lastBearing_ = 0;
};

/// Shows the on-screen controls of the touch mode in the vehicle settings (the pedals in every
/// mode; the left and right buttons, the wheel, or the tilt note), and keeps the dashboard clear
/// of the steering controls in the lower-left corner and of the banner advert's strip in the
/// bottom middle: where the two would meet, the dashboard stands on the banner's top edge.
class TouchControlsLayout : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> buttons, wheel, tilt;
    eng::Ref<eng::RectTransform> dashboard;
    /// The dashboard's left edge beside each mode's steering controls (right of the fuel gauge
    /// too, which stands over the steering buttons and the tilt note).
    float dashboardBesideTilt = 470, dashboardBesideButtons = 490, dashboardBesideWheel = 470;
    /// Its bottom edge with nothing under it.
    float dashboardFloor = 40;
    /// The HUD's fuel gauge ("Fuel Gauge", added after the bus by the road's builder, so looked
    /// up here). The wheel fills the corner it stands in, so with the wheel it stands on the
    /// dashboard instead.
    eng::Ref<eng::RectTransform> fuelGauge;

    void Update() override;

private:
    void PlaceFuelGauge(pkg::vehicle::TouchInputMode mode, const eng::RectTransform& dash);
    eng::Vec2 gaugeHome_{0, 0};
};

/// Fills the HUD's "Driving Controls" with the on-screen controls of every touch mode and their
/// layout. Nothing is built when the scene has no HUD.
TouchControlsLayout* BuildTouchDrivingControls(eng::Scene& scene);
