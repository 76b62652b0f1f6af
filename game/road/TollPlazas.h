#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
struct CityMap;

/// How a toll plaza sits across its road, in the plaza's own frame (x right, z along the road
/// the way its map place faces, the barrier line at z = 0).
struct TollPlazaLayout {
    float halfWidth = 7;       ///< half the road's width
    float waitLength = 30;     ///< metres of waiting area in front of the barriers
    float pastBarrier = 1.5f;  ///< how far a waiting area reaches beyond the barrier line
    float standBack = 9;       ///< where a bus's middle stands to wait: its nose clear of the arm
};

/// Builds the map's toll plazas under "All TollPlaza": booths and canopy, the barrier arms with
/// their animator ("Closed", "OpenBarriers", "CloseBarriers") and the box they block the road
/// with, a waiting area for each direction ("Waiting Area" children, facing their barriers, each
/// with a "Stand Point") and the checker across the road tagged "TollPlazaChecker".
eng::GameObject* BuildTollPlazas(eng::Scene& scene, const CityMap& map);
TollPlazaLayout LayOutTollPlaza(const CityMap& map, eng::Vec3 position);
