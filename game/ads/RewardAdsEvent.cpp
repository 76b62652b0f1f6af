/*
 * Defines the shared instance pointer, null until a component wakes.
 */
#include "game/ads/RewardAdsEvent.h"

RewardAdsEvent* RewardAdsEvent::instance = nullptr;
