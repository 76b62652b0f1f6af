#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace eng::sky {

/// A new procedural sky material (gradient from horizon to zenith with a sun glow). Its look is
/// driven by "_Tint" (colour; 0.5 grey is neutral, as the game's day tint expects) and
/// "_Exposure" (brightness factor; 1.5 is a bright day, 0.4 night).
std::shared_ptr<Material> CreateMaterial();

/// Colour of `material`'s sky looking along `direction`, with the sun toward `toSun` (both
/// world space, normalised), in 0..1 (before clamping to the frame). The sky shader computes the
/// same function; tests and ambient lighting use this copy.
Vec3 Evaluate(const Material& material, Vec3 direction, Vec3 toSun);

/// Colour factor the tint and exposure put on the sky: tint x 2 x exposure.
Vec3 Scale(const Material& material);

/// The fog colour that blends buildings into the sky's horizon.
Vec3 HorizonColor(const Material& material);

}  // namespace eng::sky
