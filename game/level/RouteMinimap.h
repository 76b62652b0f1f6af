#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
class GameObject;
class RawImage;
class Scene;
class Transform;
}  // namespace eng

/// Turns the route minimap's map container with the bus's heading so the map reads heading-up
/// (MinimapCamFollow keeps the camera over the bus; its rotation is the route line's business).
class RouteMinimapFollow : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> playerTransform;
    eng::Ref<eng::Transform> mapContainer;
    bool headingUp = true;

    void LateUpdate() override;
};

/// What BuildRouteMinimap made.
struct RouteMinimap {
    eng::Camera* camera = nullptr;
    eng::Transform* mapContainer = nullptr;
    eng::RawImage* view = nullptr;
};

/// A top-down orthographic camera ("Route Minimap Camera") rendering into a texture, and the
/// round minimap ("Route Minimap" with its "Minimap Mask") that shows it under the HUD object
/// named "HUD" (no view when the scene has no HUD), with the navigation markers' icons kept on
/// its rim and the minimap profile of the city. `bus` may be null (the camera then stays
/// put until someone sets its follow target).
RouteMinimap BuildRouteMinimap(eng::Scene& scene, eng::Transform* bus);
