/*
 * Passes each asset request to the installed delivery function, or reports failure through the
 * callback before Load returns.
 */
#include "game/platform/ContentDelivery.h"

#include "engine/log/Log.h"

namespace {
ContentDelivery::Service& Installed() {
    // Built on first use, so Install does not depend on the order of static initialisation.
    static ContentDelivery::Service service;
    return service;
}
}  // namespace

void ContentDelivery::Install(Service service) {
    Installed() = std::move(service);
}

void ContentDelivery::Load(const std::string& reference, Done done) {
    if (Installed()) {
        Installed()(reference, std::move(done));
        return;
    }
    eng::log::Error("content delivery is not available: '{}' not loaded", reference);
    if (done) done(false, "");
}
