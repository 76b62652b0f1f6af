/*
 * Keeps one shared settings object; Reset assigns defaults in place, so references stay valid.
 */
#include "packages/vehicle/VehicleSettings.h"

namespace pkg::vehicle {

VehicleSettings& VehicleSettings::Get() {
    static VehicleSettings settings;
    return settings;
}

void VehicleSettings::Reset() {
    Get() = VehicleSettings{};
}

}  // namespace pkg::vehicle
