/*
 * Turns the device's calendar time into one count of seconds, so that two readings can be
 * subtracted.
 */
#include "game/company/WallClock.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace {
// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's civil-days algorithm).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years start in March here, which puts the leap day last.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 becomes year 1969, era 4, day 135080 of it: 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}
}  // namespace

int64_t SecondsSinceEpoch(const eng::DateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

int64_t WallClockNow() {
    return SecondsSinceEpoch(eng::Engine::Current().application().Now());
}
