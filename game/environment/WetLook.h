#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {
class Material;
}

/// Wet streets: while it rains, the road and pavement materials turn darker and a little blue,
/// as soaked asphalt does, and the water runs darker; back to their own colours when dry.
class WetLook : public eng::Behaviour {
public:
    /// Colour factor on each material while wet.
    eng::Vec3 wetFactor{0.55f, 0.58f, 0.68f};

    /// Takes `material` under the look; its colour now is its dry colour.
    void Add(std::shared_ptr<eng::Material> material);
    void SetWet(bool wet);
    bool IsWet() const { return wet_; }

private:
    struct Entry {
        std::shared_ptr<eng::Material> material;
        eng::Vec4 dry;
    };
    std::vector<Entry> entries_;
    bool wet_ = false;
};
