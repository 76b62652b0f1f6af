#pragma once
#include <cstdint>

namespace eng {
struct DateTime;
}

/// Seconds since 1970-01-01 for a calendar date and time of the device (read as if it were UTC:
/// only differences between two readings matter to the route timers).
int64_t SecondsSinceEpoch(const eng::DateTime& t);
/// The device clock of the running engine (injectable in tests), in those seconds.
int64_t WallClockNow();
