#pragma once
#include "packages/adsdk/AdvertSdk.h"

/// The advertising SDK the game uses, as the plain interface of packages/adsdk. The boot installs
/// the local advert network on the desktop; a phone build installs its own binding. Without one
/// installed every advert format stays unloaded.
struct AdSdk {
    static void Install(pkg::adsdk::AdvertSdk* sdk);
    static pkg::adsdk::AdvertSdk* Current();
};
