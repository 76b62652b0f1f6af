#pragma once
#include <memory>

#include "engine/render/Texture.h"

namespace eng::textures {

/// One window bay of a facade (repeat it: a bay is 3.2 m wide and one floor high). Wall pixels
/// have alpha 1 so the building's colour paints them; glass and frames have alpha 0 and keep
/// their own colour. `lit` gives warm lit windows for night scenes. Made once and shared.
std::shared_ptr<Texture> Facade(bool lit = false);
/// A soft round dot (particles).
std::shared_ptr<Texture> SoftDot();
/// A thin vertical streak (rain drops).
std::shared_ptr<Texture> Streak();

}  // namespace eng::textures
