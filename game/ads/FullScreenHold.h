#pragma once

/// While a full-screen advert is open the game holds still: game time stops (the level clock,
/// physics, timed sequences) and comes back at the rate it had when the advert closes, as a
/// phone's game stops while the advert has the screen. The advert itself runs on the unscaled
/// clock. Nested opens hold once.
namespace FullScreenHold {
void Opened();
/// Closed or failed to open; a close without an open is ignored.
void Ended();
bool Holding();
/// Forgets any hold (a fresh game boot: no advert is open).
void Reset();
}  // namespace FullScreenHold
