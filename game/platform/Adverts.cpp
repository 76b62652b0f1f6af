/*
 * Keeps the coordinator in use and routes a panel's request for a rewarded advert to it.
 * OfferRewardedAd hands the panel a state, and the RewardedAdNotice overloads turn that state, or
 * later the advert's ending, into the line the player reads.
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
    // Compares first, so a coordinator that Register turned away cannot clear the one in use.
    if (g_coordinator == coordinator) g_coordinator = nullptr;
}

std::function<void()> MenuRewardTargets::unlockBus;
std::function<void()> MenuRewardTargets::unlockLevel;

RewardedAdState Adverts::OfferRewardedAd(RewardAdType type) {
    IAdvertCoordinator* ads = Current();
    if (!ads) return RewardedAdState::NoAdverts;
    ads->SetRewardedAdType(type);
    // Taken before the show call, so the answer describes the moment of asking.
    const RewardedAdState state = ads->RewardedAdStatus();
    ads->ShowRewardedAD();
    return state;
}

const char* RewardedAdNotice(RewardedAdState state) {
    switch (state) {
        case RewardedAdState::Ready:
            return "";
        case RewardedAdState::NotLoaded:
            return "No advert to watch right now. Try again in a moment.";
        case RewardedAdState::Offline:
            return "No connection: watching an advert needs the internet.";
        case RewardedAdState::NoAdverts:
            return "Adverts are off in this game.";
    }
    // Reached only by a value outside the enum. Callers read the first character, so this must not
    // be null.
    return "";
}

const char* RewardedAdNotice(RewardedAdEnd end) {
    switch (end) {
        case RewardedAdEnd::Rewarded:
            return "";
        case RewardedAdEnd::NotEarned:
            return "Watch the advert to the end to get the reward.";
        case RewardedAdEnd::FailedToOpen:
            return "The advert could not open. Try again in a moment.";
    }
    return "";
}
