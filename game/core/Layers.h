#pragma once
// The physics and camera layers of the gameplay scenes. Road rays (the recovery crane, traffic
// cars) test `Road`; collisions that hurt the bus come from objects tagged "Env".
namespace layers {

inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Road = 8;
inline constexpr int Environment = 9;
inline constexpr int Player = 10;
inline constexpr int Traffic = 11;
inline constexpr int Pedestrian = 12;
inline constexpr int Minimap = 13;
// A knocked-down walker's limbs: they land on the road and scenery, which the walking figures'
// own layer never meets.
inline constexpr int Ragdoll = 16;  // 14 and 15 are the traffic waypoint layers

constexpr unsigned Mask(int layer) {
    return 1u << layer;
}

}  // namespace layers

namespace tags {
inline constexpr const char* Env = "Env";
inline constexpr const char* Player = "Player";
inline constexpr const char* MainCamera = "MainCamera";
}  // namespace tags
