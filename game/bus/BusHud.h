#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace eng {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace eng
namespace pkg::vehicle {
class VehicleController;
}
class BusSpawnManager;

/// One of the bus's HUD buttons: it shows whether what it switches is on (the face takes the
/// highlight colour), shows its tooltip with the key while the pointer is over it, and presses
/// itself when its key goes down.
class HudToggle : public eng::Behaviour {
public:
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Image> face;
    eng::Ref<eng::GameObject> tooltip;
    eng::Vec4 offColor{1}, onColor{1};
    std::function<bool()> isOn;
    eng::KeyCode key = eng::KeyCode::None;

    bool on() const { return isOn && isOn(); }
    void Update() override;
};

/// The dashboard in the HUD's bottom-left corner: speed in km/h, the gear the automatic box is
/// in (D forward, N standing, R reverse) and where the steering points, read from the bus's
/// vehicle controller every frame.
class BusDashboard : public eng::Behaviour {
public:
    eng::Ref<pkg::vehicle::VehicleController> vehicle;
    eng::Ref<eng::Text> speedText, gearText;
    eng::Ref<eng::RectTransform> steerKnob;
    float steerTravel = 130;  // canvas units from the middle at full lock

    /// What the gear box shows for a controller: "R" in reverse, "N" standing still with no
    /// throttle (or while the player has no control), "D" otherwise.
    static std::string GearLetter(const pkg::vehicle::VehicleController& vc);
    void Update() override;
};

/// The bus's own HUD, on the in-game HUD screen (the object named "HUD", built with the level
/// screens): a column down the right edge of buttons for head lights, left and right indicators,
/// hazard lights and the first-person view, each pressing `manager`, showing its state and, on
/// hover, its name and key; and the dashboard in the bottom-left corner. Also makes the touch
/// area that the first-person switch shows and hides, and hands it to `manager`. Returns the
/// column, or null when the scene has no HUD (nothing is built then).
eng::GameObject* BuildBusHud(eng::Scene& scene, BusSpawnManager& manager);
