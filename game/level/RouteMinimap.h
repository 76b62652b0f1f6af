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

/// Keeps the route minimap over the bus: the camera hangs `height` metres above it (its
/// rotation is the route line's business), and the map container turns with the bus's heading so
/// the map reads heading-up.
class RouteMinimapFollow : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> playerTransform;
    eng::Ref<eng::Transform> mapContainer;
    float height = 120;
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
/// named "HUD" (no view when the scene has no HUD). `bus` may be null (the camera then stays
/// put until someone sets its follow target).
RouteMinimap BuildRouteMinimap(eng::Scene& scene, eng::Transform* bus);
