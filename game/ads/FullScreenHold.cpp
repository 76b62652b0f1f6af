/*
 * Counts open adverts and touches the time scale only on the first open and last close, so a
 * nested open cannot save the hold's own 0 as the rate to restore.
 */
#include "game/ads/FullScreenHold.h"

#include "engine/core/Time.h"

namespace FullScreenHold {
namespace {
int g_open = 0;
float g_scale = 1;
}  // namespace

void Opened() {
    if (g_open++ > 0) return;
    g_scale = eng::Time::timeScale();
    eng::Time::SetTimeScale(0);
}

void Ended() {
    if (g_open == 0 || --g_open > 0) return;
    eng::Time::SetTimeScale(g_scale);
}

bool Holding() {
    return g_open > 0;
}

// Clears only the bookkeeping; the engine's time scale stays as it is.
void Reset() {
    g_open = 0;
    g_scale = 1;
}

}  // namespace FullScreenHold
