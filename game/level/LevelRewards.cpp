/*
 * Plain arithmetic and text formatting for a finished level and the loading bar; it keeps no
 * state, so a result depends on the arguments alone.
 */
#include "game/level/LevelRewards.h"

#include <algorithm>
#include <cmath>

namespace rewards {

int HealthBonus(float healthPercent) {
    const int h = static_cast<int>(std::trunc(healthPercent));
    if (h >= 80) return 250;
    if (h >= 70) return 100;
    return 0;
}

int TimeBonus(int seconds) {
    if (seconds < 240) return 500;
    if (seconds < 420) return 200;
    return 0;
}

int StarsToShow(int healthBonus, int timeBonus) {
    return 2 + (healthBonus >= 250 ? 1 : 0) + (timeBonus >= 500 ? 1 : 0);
}

int NextUnlockPointer(int pointer, int completedLevel, bool fakeLevel, int lastLevelIndex) {
    if (fakeLevel) return pointer;
    // With the last index 19, pointer 4 after level 4 gives 5, while 19 after level 19 gives 20
    // and is cut back to 19.
    int next = pointer == completedLevel ? pointer + 1 : pointer;
    return std::min(next, lastLevelIndex);
}

std::string LedgerText(int cash) {
    return std::to_string(cash) + " $";
}
std::string PlainCashText(int cash) {
    return std::to_string(cash) + "$";
}

// Progress 1.0 gives 1.1, so LoadingPercent has to clamp 110 to 100.
float LoadingFill(float progress) {
    return progress + 0.1f;
}

std::string LoadingPercent(float fill) {
    const int percent = std::clamp(static_cast<int>(std::floor(fill * 100.0f)), 0, 100);
    return std::to_string(percent) + "%";
}

}  // namespace rewards
