/*
 * Delivers push tokens, push messages and dependency results from Poll() calls, looping over
 * copies or swapped-out lists so that handlers can change the originals while they run.
 */
#include "packages/analytics/PushMessages.h"

namespace pkg::analytics {

void PushService::RaiseToken(const std::string& token) {
    const auto handlers = tokenHandlers_;  // a handler may unsubscribe
    for (const auto& [id, fn] : handlers) fn(token);
}

void PushService::RaiseMessage(const PushMessage& message) {
    const auto handlers = messageHandlers_;
    for (const auto& [id, fn] : handlers) fn(message);
}

void LocalPushService::Poll(double now) {
    // A negative value means no poll has been recorded, so the token delay counts from the first
    // one: first polled at 3 with a delay of 2, the token goes out at 5.
    if (firstPoll_ < 0) firstPoll_ = now;
    if (!tokenSent_ && now - firstPoll_ >= tokenDelay) {
        tokenSent_ = true;
        RaiseToken(token);
    }
    std::vector<PushMessage> arrived;
    // Messages added to `inbox_` during the loop wait for the next Poll().
    arrived.swap(inbox_);
    for (const PushMessage& m : arrived) RaiseMessage(m);
}

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "?";
}

void LocalDependencyCheck::Poll() {
    std::vector<std::function<void(DependencyStatus)>> due;
    due.swap(pending_);
    for (auto& fn : due)
        if (fn) fn(status);
}

}  // namespace pkg::analytics
