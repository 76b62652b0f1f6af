#pragma once
#include <random>
#include <vector>

/// A random pick over `count` things that hands out every index once before any repeats; its
/// memory carries over from call to call.
class GetRandomIndexForAICar {
public:
    explicit GetRandomIndexForAICar(unsigned seed = std::random_device{}()) : rng_(seed) {}

    /// An index in 0 .. count-1 not handed out since the memory was last cleared; -1 when
    /// `count` is 0 or less (there is nothing to pick, and drawing would never end).
    int GenerateRandomNumber(int count);
    bool CheckIFCarIsAlreadyUsed() const;
    void ClearListIfAllCarsAreUsed(int count);

    const std::vector<int>& usedIndex() const { return _usedIndex; }

private:
    std::vector<int> _usedIndex;
    int _randomIndex = 0;
    std::mt19937 rng_;
};
