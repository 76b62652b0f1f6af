#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Light;
class Material;
}  // namespace eng

/// Makes a switched-on indicator blink: its light and its lamp's own material pulse on and off.
/// Whether the indicator is on stays the light's and the lamp's enabled flags; this only dims
/// them in the off half of each blink.
class IndicatorBlink : public eng::Behaviour {
public:
    eng::Ref<eng::Light> light;
    std::shared_ptr<eng::Material> lamp;
    float period = 0.8f;  // seconds for one on-off blink
    float intensity = 1.4f;
    eng::Vec4 lit{1.0f, 0.62f, 0.08f, 1}, dark{0.3f, 0.16f, 0.03f, 1};

    /// True in the lit half of the blink.
    bool LitNow() const;
    void Update() override;

private:
    float clock_ = 0;
};
