#pragma once
#include <memory>

#include "engine/render/Texture.h"

namespace eng::textures {

/// Facade of 4 x 4 window bays (repeat it; a bay is 3.2 m wide and one floor high). Wall pixels
/// have alpha 1 so the building's colour paints them; glass and frames have alpha 0 and keep
/// their own colour. `night` darkens the glass and lights some windows warmly (to glow, use a
/// material with emissiveFromTexture). Made once and shared.
std::shared_ptr<Texture> Facade(bool night = false);
/// A soft round dot (particles).
std::shared_ptr<Texture> SoftDot();
/// A rectangle fading out toward its edges (blob shadows under vehicles).
std::shared_ptr<Texture> SoftRect();
/// A thin vertical streak (rain drops).
std::shared_ptr<Texture> Streak();

}  // namespace eng::textures
