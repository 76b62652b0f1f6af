#pragma once
#include <array>

/// The hicolor theme sizes the game installs its icon in (cmake/Install.cmake lists the same).
inline constexpr std::array<int, 6> kIconSizes{16, 32, 48, 64, 128, 256};
