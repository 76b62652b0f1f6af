/*
 * Draws indices at random and redraws while the result is in the list of used ones, which is
 * emptied once it holds `count` entries.
 */
#include "game/traffic/GetRandomIndexForAICar.h"

#include <algorithm>

int GetRandomIndexForAICar::GenerateRandomNumber(int count) {
    if (count <= 0) return -1;
    // A memory left over from a longer template list could hold every smaller index.
    _usedIndex.erase(
        std::remove_if(_usedIndex.begin(), _usedIndex.end(), [count](int i) { return i >= count; }),
        _usedIndex.end());
    std::uniform_int_distribution<int> pick(0, count - 1);
    do {
        _randomIndex = pick(rng_);
    } while (CheckIFCarIsAlreadyUsed());
    _usedIndex.push_back(_randomIndex);
    // With 3 cars and 0 and 2 used, only 1 is accepted; the list is then emptied, so the next call
    // may return 1 again.
    ClearListIfAllCarsAreUsed(count);
    return _randomIndex;
}

bool GetRandomIndexForAICar::CheckIFCarIsAlreadyUsed() const {
    return std::find(_usedIndex.begin(), _usedIndex.end(), _randomIndex) != _usedIndex.end();
}

void GetRandomIndexForAICar::ClearListIfAllCarsAreUsed(int count) {
    if (static_cast<int>(_usedIndex.size()) >= count) _usedIndex.clear();
}
