#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Light;
}

/// Dims the sun with the sky: under a darkening rain sky the sunlight and its shadows fade with
/// the sky's exposure, relative to the exposure the weather first gave the scene.
class SunFollowsSky : public eng::Behaviour {
public:
    eng::Ref<eng::Light> sun;
    /// The sun's intensity at the reference exposure (taken from the sun on the first frame).
    float fullIntensity = 1;
    /// The sun never fades below this share of its full intensity.
    float minShare = 0.5f;

    void LateUpdate() override;

private:
    float referenceExposure_ = 0;
};
