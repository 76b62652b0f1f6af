/*
 * Keeps the shared list of enabled markers that views walk; enabling appends a marker once, and
 * disabling keeps the others in order.
 */
#include "packages/minimap/NavigationMarker.h"

#include <algorithm>

namespace pkg::minimap {

namespace {
std::vector<NavigationMarker*>& Registry() {
    static std::vector<NavigationMarker*> markers;
    return markers;
}
}  // namespace

const std::vector<NavigationMarker*>& NavigationMarker::Active() {
    return Registry();
}

void NavigationMarker::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

// Also reached from OnDestroy; a marker already removed leaves the list unchanged.
void NavigationMarker::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace pkg::minimap
