#pragma once
#include <string>
#include <string_view>

namespace eng {

/// The folder holding the game's assets: $CITYBUS_ASSETS when set, else <exe dir>/../../assets,
/// else the source tree's assets/ folder. Always without a trailing slash.
std::string AssetRoot();
/// A file below the asset folder, e.g. AssetPath("fonts/Roboto-Regular.ttf").
std::string AssetPath(std::string_view relative);

}  // namespace eng
