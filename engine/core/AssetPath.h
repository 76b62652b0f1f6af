#pragma once
#include <string>
#include <string_view>

namespace eng {

/// The folder holding the game's assets: $CITYBUS_ASSETS when set, else the installed data
/// folder (CITYBUS_INSTALLED_ASSETS relative to the executable, e.g. ../share/citybus), else the
/// first "assets" folder found walking up from the executable, else the source tree's. No
/// trailing slash.
std::string AssetRoot();
/// A file below the asset folder, e.g. AssetPath("fonts/Roboto-Regular.ttf").
std::string AssetPath(std::string_view relative);

}  // namespace eng
