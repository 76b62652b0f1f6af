#pragma once

/// Our own placeholder ad unit ids, served by the local advert network. A phone build configures
/// its production ids instead.
namespace adunits {
inline constexpr const char* kBanner = "citybus-local/banner";
inline constexpr const char* kRecBanner = "citybus-local/rectangle";
inline constexpr const char* kInterstitial = "citybus-local/interstitial";
inline constexpr const char* kRewarded = "citybus-local/rewarded";
inline constexpr const char* kAppOpen = "citybus-local/app-open";
inline constexpr const char* kNative = "citybus-local/native";
/// The targeting keyword every advert request carries.
inline constexpr const char* kKeyword = "city-bus-game";
}  // namespace adunits
