#pragma once
#include <memory>

namespace eng {
class Texture;
}

/// One repeat of the snow road texture covers this many metres of road each way.
constexpr float kSnowTileMetres = 8.0f;

/// Packed snow over the roads of the snowy first level: soft drifts with blue-grey hollows and a
/// few bright glints, and worn slushy patches where the asphalt and its markings show through
/// (alpha 1 lets the road's own colour through, alpha 0 shows the snow). Repeats; made once.
std::shared_ptr<eng::Texture> SnowRoadTexture();
