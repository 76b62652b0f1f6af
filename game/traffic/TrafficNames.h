#pragma once
// Layers and tags the traffic, the pedestrians and their zones share with the rest of the game.
namespace traffic {

/// The two layers lane waypoints are on; the spawner searches probe points 1 and 3 on the first,
/// 2 and 4 on the second, so neighbouring loops feed different probes.
inline constexpr int WayPointLayer1 = 14;
inline constexpr int WayPointLayer2 = 15;

inline constexpr const char* AiTag = "AI";
inline constexpr const char* ObstaclesTag = "Obstacles";
inline constexpr const char* PedestrianTag = "Pedestrian";
inline constexpr const char* TrafficParentTag = "TrafficParent";
inline constexpr const char* PedParentTag = "PedParent";
inline constexpr const char* TrafficHolderName = "Traffic Holder";

}  // namespace traffic
