#pragma once
#include <array>
#include <cstdint>
#include <string_view>

/// What the gameplay scene plays: a career route, or free driving with no route.
enum class GameMode : int32_t { Career = 0, FreeRide = 1 };

/// Day or night, city or city with village. Each name is also the gameplay scene's name.
enum class EnvironmentType : int32_t {
    Day_City = 0,
    Day_City_Village = 1,
    Night_City = 2,
    Night_City_Village = 3
};

inline constexpr std::array<std::string_view, 4> kEnvironmentNames = {
    "Day_City", "Day_City_Village", "Night_City", "Night_City_Village"};

inline std::string_view SceneNameOf(EnvironmentType e) {
    return kEnvironmentNames[static_cast<size_t>(e)];
}
/// Values above Day_City_Village are the night ones.
inline bool IsNight(EnvironmentType e) {
    return static_cast<int32_t>(e) > 1;
}
inline bool HasVillage(EnvironmentType e) {
    return e == EnvironmentType::Day_City_Village || e == EnvironmentType::Night_City_Village;
}
