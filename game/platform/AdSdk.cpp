/*
 * Keeps one shared advert SDK pointer, null until installed, without owning it.
 */
#include "game/platform/AdSdk.h"

namespace {
pkg::adsdk::AdvertSdk* g_sdk = nullptr;
}

void AdSdk::Install(pkg::adsdk::AdvertSdk* sdk) {
    g_sdk = sdk;
}
pkg::adsdk::AdvertSdk* AdSdk::Current() {
    return g_sdk;
}
