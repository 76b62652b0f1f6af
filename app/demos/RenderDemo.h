#pragma once
#include <cstdint>

namespace eng {
class Scene;
class SceneManager;
}  // namespace eng

namespace app {

/// A grid of city blocks: square blocks with sidewalks, buildings along their edges, a small
/// park inside, and two-lane roads with markings and zebra crossings between them.
struct CityLayout {
    int blocksX = 3;
    int blocksZ = 3;
    /// Side of a block (sidewalk included) and width of the roads, in metres.
    float block = 64.0f;
    float road = 10.0f;
    /// Buildings on the long (north, south) and short (east, west) sides of each block.
    int buildingsLong = 3;
    int buildingsShort = 2;
    bool trees = true;
    bool lamps = true;
    uint32_t seed = 7;
};

/// Builds the city into `scene` (static renderers, batched), with its centre block's corner at
/// the origin. Returns how many buildings it made.
int BuildCity(eng::Scene& scene, const CityLayout& layout);

/// Registers "RenderDemo": a few blocks, a bus at a stop with a passenger, a car, trees, lamps,
/// the sun and a day sky, seen from behind the bus.
void RegisterRenderDemo(eng::SceneManager& scenes);

}  // namespace app
