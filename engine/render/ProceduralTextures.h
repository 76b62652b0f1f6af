#pragma once
#include <memory>

#include "engine/render/Texture.h"

namespace eng::textures {

/// One window bay of a facade; repeat it every 3.2 m (a bay is 3.2 m wide and one floor high).
/// Row 0 is the top of the bay, so texture v should fall as the wall rises (a negative v scale).
/// Wall pixels have alpha 1 so the building's colour paints them; glass and frames have alpha 0
/// and keep their own colour. `night` darkens the frames and lights the window warmly (to make
/// it glow, use a material with emissiveFromTexture). Made once and shared.
std::shared_ptr<Texture> Facade(bool night = false);
/// The same as a block of 4 x 4 bays (repeat every 12.8 m), where at night only some windows
/// are lit.
std::shared_ptr<Texture> FacadeBlock(bool night = false);
/// A soft round dot (particles).
std::shared_ptr<Texture> SoftDot();
/// A rectangle fading out toward its edges (blob shadows under vehicles).
std::shared_ptr<Texture> SoftRect();
/// A thin vertical streak (rain drops).
std::shared_ptr<Texture> Streak();

}  // namespace eng::textures
