#pragma once
#include "packages/adsdk/AdvertSdk.h"

/// Where the game shows its two banner formats, and the room every screen leaves them, in the
/// UI canvas's reference units. Each canvas of the game scales from 1920 x 1080 and keeps the
/// whole reference area on screen, so the banner's strip at the bottom middle and the rectangle
/// in the top-left corner take the same canvas room on every screen size.
namespace ad_space {

using pkg::adsdk::AdPosition;
using pkg::adsdk::AdSize;
using pkg::adsdk::FootprintOf;

inline constexpr AdPosition kBannerPosition = AdPosition::Bottom;
inline constexpr AdPosition kRectanglePosition = AdPosition::TopLeft;
/// Between an advert and the nearest control, so a thumb on one never lands on the other.
inline constexpr float kGap = 16;
/// Where a bottom-anchored control that meets the banner's width may start.
inline constexpr float kAboveBanner = FootprintOf(AdSize::Banner).height + kGap;
/// Half the banner's width: a bottom control further than this from the middle stays clear.
inline constexpr float kBannerHalfWidth = FootprintOf(AdSize::Banner).width / 2;
/// Where a screen shown with the rectangle may start, measured from the left edge (the top
/// reaches this far down: `kBelowRectangle` from the top edge).
inline constexpr float kRightOfRectangle = FootprintOf(AdSize::MediumRectangle).width + kGap;
inline constexpr float kBelowRectangle = FootprintOf(AdSize::MediumRectangle).height + kGap;

}  // namespace ad_space
