#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace eng {
class UiTexture;
}
struct CityMap;

/// The route map's picture of the city seen from above: grass, the parks, suburbs and downtown
/// blocks, the village, the river and ponds, and every road at its width. Drawn in code from the
/// city's own map data, `pixels` square.
std::shared_ptr<eng::UiTexture> DrawCityPicture(const CityMap& map, int pixels);

/// Where a map point (x, z in metres) falls on the picture, as a fraction of its width and
/// height from the bottom-left corner (north is up).
eng::Vec2 MapFraction(const CityMap& map, eng::Vec2 point);
