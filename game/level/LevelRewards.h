#pragma once
#include <string>

/// The completion rewards and stars of a career level, and where the unlock pointer goes.
namespace rewards {

inline constexpr int kCompletionReward = 1000;

/// Health is truncated toward zero first: 79.9 % counts as 79.
int HealthBonus(float healthPercent);
/// Whole seconds on the level timer.
int TimeBonus(int seconds);
/// Index of the last star to light: 2, plus 1 for the full health bonus and 1 for the full time
/// bonus (so 3, 4 or 5 stars show).
int StarsToShow(int healthBonus, int timeBonus);
/// The unlock pointer after completing `completedLevel` with the pointer at `pointer`: it moves on
/// only when the newest unlocked level was played, never past the last level, and not at all for a
/// level opened by a temporary unlock.
int NextUnlockPointer(int pointer, int completedLevel, bool fakeLevel, int lastLevelIndex);

/// Balance texts: the ledger's form has a space before the dollar sign, the other displays none.
std::string LedgerText(int cash);
std::string PlainCashText(int cash);

/// Loading bar: fill shown for an async load's progress, and its percentage text.
float LoadingFill(float progress);
std::string LoadingPercent(float fill);

}  // namespace rewards
