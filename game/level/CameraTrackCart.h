#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

/// A camera cart: moves its object along a track of points at `speed` metres per second from
/// the track's start, turning it to look at `lookAt`, and stops at the track's end.
class CameraTrackCart : public eng::Behaviour {
public:
    std::vector<eng::Vec3> track;
    float speed = 20;
    eng::Ref<eng::Transform> lookAt;
    eng::Vec3 lookAtOffset{0, 1.5f, 0};

    /// Metres travelled along the track.
    float position() const { return position_; }
    /// Metres from the track's first point to its last.
    float length() const;

    void OnEnable() override;
    void Update() override;

private:
    void Place();
    float position_ = 0;
};
