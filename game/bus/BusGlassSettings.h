#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace eng {
class Material;
}

/// The bus glass and its two tints: see-through from the driver's seat, dark from outside.
struct BusGlassSettings {
    std::shared_ptr<eng::Material> glassMaterial;
    eng::Vec4 InsideGlass{0.62f, 0.72f, 0.8f, 0.18f};
    eng::Vec4 OutsideGlass{0.1f, 0.16f, 0.22f, 0.7f};

    /// Tints the glass; without a material of its own it takes the current bus body's.
    void SetColor(eng::Vec4 color);
};
