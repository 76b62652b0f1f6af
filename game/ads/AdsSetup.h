#pragma once
#include <string>

namespace eng {
class Engine;
class Scene;
}  // namespace eng
class AdsManager;

/// Where the switch record comes from and what the switches start as.
struct AdvertSettings {
    /// Empty on the desktop: the switches keep their starting values and no network is used.
    std::string switchRecordUrl;
    bool bannerOn = true, interstitialOn = true, nativeOn = true, rewardedOn = true;
};

/// Builds the advert coordinator on an object that survives scene loads, with its formats and
/// switchboard beside it. Only the first coordinator is used; building a second keeps the first.
AdsManager* BuildAdvertCoordinator(eng::Engine& engine, const AdvertSettings& settings = {});

/// Builds the platform services manager (push messages, the dependency check) on an object that
/// survives scene loads; a second one loses its whole object.
void BuildServicesManager(eng::Engine& engine);

/// The gameplay scene's advert parts: the reward events and the native display on the pause
/// screen (built after the screens, whose pause and resume buttons it joins).
void BuildGameplayAdverts(eng::Scene& scene);
