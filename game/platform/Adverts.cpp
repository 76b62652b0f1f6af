/*
 * Holds the coordinator that level code reaches through a non-owning pointer, and defines the
 * menu's unlock callbacks, which start empty.
 */
#include "game/platform/Adverts.h"

namespace {
IAdvertCoordinator* g_coordinator = nullptr;
}

IAdvertCoordinator* Adverts::Current() {
    return g_coordinator;
}
void Adverts::Register(IAdvertCoordinator* coordinator) {
    // Only the first coordinator to wake is used.
    if (!g_coordinator) g_coordinator = coordinator;
}
void Adverts::Unregister(IAdvertCoordinator* coordinator) {
    // A coordinator that Register turned away leaves the current one in place.
    if (g_coordinator == coordinator) g_coordinator = nullptr;
}

std::function<void()> MenuRewardTargets::unlockBus;
std::function<void()> MenuRewardTargets::unlockLevel;
