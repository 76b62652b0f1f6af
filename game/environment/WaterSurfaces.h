#pragma once
#include <memory>
#include <vector>

namespace eng {
class GameObject;
class Texture;
}  // namespace eng
class WaterWaves;

/// Soft ripple bands with pale crests (alpha 0 shows the crest colour, alpha 1 lets the water's
/// own colour through, darker in the troughs); repeats. Made once and shared.
std::shared_ptr<eng::Texture> RippleTexture();

/// Gives each water surface under the city's "water" group (the river and every pond) a
/// renderer and material of its own with the ripple texture, and a WaterWaves that scrolls it
/// while the surface is seen. Returns the surfaces' wave behaviours (none without water).
std::vector<WaterWaves*> BuildWaterSurfaces(eng::GameObject* city);
