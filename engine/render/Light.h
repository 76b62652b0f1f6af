#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

/// A light source. Directional lights shine along their object's +Z (the sun); point and spot
/// lights sit at the object's position (spots along +Z). The renderer uses the environment's sun
/// plus the 8 strongest point/spot lights near the camera.
class Light : public Component {
public:
    enum class Type { Directional, Point, Spot };
    Type type = Type::Point;
    Vec3 color{1, 1, 1};
    float intensity = 1.0f;
    /// Metres to where a point or spot light has faded out.
    float range = 10.0f;
    /// Full cone angle of a spot light in degrees.
    float spotAngle = 45.0f;

protected:
    void EngineEnable() override;
    void EngineDisable() override;
};

}  // namespace eng
