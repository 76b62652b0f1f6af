/*
 * Holds the one active profile as a copy beside a counter, so setting even an identical profile
 * raises the version and makes views reapply it.
 */
#include "packages/minimap/MinimapProfile.h"

namespace pkg::minimap {

namespace {
MinimapProfile& Active() {
    static MinimapProfile profile;
    return profile;
}
int& Version() {
    static int version = 0;
    return version;
}
}  // namespace

const MinimapProfile& ActiveProfile() {
    return Active();
}

void SetActiveProfile(const MinimapProfile& profile) {
    Active() = profile;
    ++Version();
}

int ProfileVersion() {
    return Version();
}

}  // namespace pkg::minimap
