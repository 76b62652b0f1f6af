#pragma once
#include "packages/analytics/PushMessages.h"

/// The push-message service and the platform's dependency check as the game reaches them. The
/// boot installs the local stand-ins on the desktop; unset, the services manager does nothing.
struct PlatformServices {
    static void Install(pkg::analytics::PushService* push, pkg::analytics::DependencyCheck* check);
    static pkg::analytics::PushService* Push();
    static pkg::analytics::DependencyCheck* Dependencies();
};
