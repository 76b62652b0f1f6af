#pragma once
#include <string>

#include "engine/core/Math.h"

namespace pkg::minimap {

/// How a minimap looks for one map: how many metres its radius shows and its background.
struct MinimapProfile {
    std::string name = "Default";
    /// Half the height of the area the minimap camera shows, in metres.
    float viewRadiusMetres = 45;
    eng::Vec4 background{0.36f, 0.42f, 0.36f, 1};
};

/// The profile the minimap uses now (the default one until a game sets another). The package
/// keeps a copy, so the caller's profile may go away.
const MinimapProfile& ActiveProfile();
void SetActiveProfile(const MinimapProfile& profile);
/// Bumped on every SetActiveProfile, so views see a change without comparing profiles.
int ProfileVersion();

}  // namespace pkg::minimap
