#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
}
class BusStop1;
class BusStop2;

/// One group of waiting passengers: their waiting places, the passengers and their animators,
/// index-aligned.
struct PedestrianManager {
    std::vector<eng::Ref<eng::Transform>> pedestrianLocations;
    std::vector<eng::Ref<eng::GameObject>> pedestrians;
    std::vector<eng::Ref<eng::Animator>> pedestrianAnimator;
};

/// The route table entry of one level, pointing at the gameplay scene's objects. Entry k of
/// busStops1, pedestrianManager and pedestriansParent belong to pick-up stop k.
struct AllLevels {
    bool IsTerminalPresent = false;
    bool HasPickedTerminalPassengers = false;
    bool SkipFirstStop = false;
    bool SkipLastStop = false;
    eng::Ref<eng::Transform> TerminalPointNearestToRoad;
    eng::Ref<eng::GameObject> TerminalBox;
    eng::Ref<eng::Transform> DeparturePointNearestToRoad;
    eng::Ref<eng::GameObject> Arrows;
    eng::Ref<eng::Transform> spawnPoint;
    std::vector<eng::Ref<BusStop1>> busStops1;
    eng::Ref<BusStop2> busStops2;
    std::vector<PedestrianManager> pedestrianManager;
    std::vector<eng::Ref<eng::GameObject>> pedestriansParent;

    /// Authored passengers of the level: the direct children of every group object.
    int TotalPedestriansInLevel() const {
        int total = 0;
        for (const auto& parent : pedestriansParent)
            if (parent) total += parent->transform()->childCount();
        return total;
    }
};
