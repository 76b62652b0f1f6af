#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "packages/minimap/MinimapProfile.h"

namespace eng {
class Image;
class RawImage;
struct Sprite;
class Transform;
}  // namespace eng

/// Keeps the minimap camera `playerOffset` metres above the bus; its rotation is left alone.
class MinimapCamFollow : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> playerTransform;
    float playerOffset = 120;

    void LateUpdate() override;
};

/// The level's minimap: its profile, and the map picture put on the minimap by a button.
class MinimapRef : public eng::Behaviour {
public:
    pkg::minimap::MinimapProfile profile;
    /// The level's map picture (may be unset: the camera's live view is the map).
    std::shared_ptr<eng::Sprite> MinimapSprite;
    eng::Ref<eng::Image> bgImage;
    eng::Ref<eng::Transform> mapContainer;

    void BTNAssignMapImage();
};

/// On a marker inside the round minimap: after all other per-frame work it keeps the marker
/// inside the circle of the object named "Minimap Mask", moving one that lies beyond onto the
/// rim in the same direction.
class IndicatorMoveWithInMap : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> minimapRectTransform;
    float maskRadius = 0;

    void Start() override;
    void LateUpdate() override;
};

/// `point` (mask-local, centre at the origin) kept within `radius` of the centre.
eng::Vec2 ClampToMinimap(eng::Vec2 point, float radius);
