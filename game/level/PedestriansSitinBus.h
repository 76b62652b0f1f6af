#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
}
class BusSpecificStuff;
class CutScene;
class LevelsManager;

enum class PassengarStatus { Not_Boarded = 0, Boarded = 1 };

/// Moves one stop passenger from point to point: from its waiting place into the bus and onto
/// its seat, out again at the next stop to a departure point, or out at the drop-off stop. The
/// stop cut-scene adds it when boarding starts and enables it again when the passenger leaves.
class PedestriansSitinBus : public eng::Behaviour {
public:
    PassengarStatus passengarStatus = PassengarStatus::Not_Boarded;
    eng::Ref<LevelsManager> levelsManager;
    eng::Ref<CutScene> _cutScene;
    eng::Ref<BusSpecificStuff> customAllWheelCollider;
    eng::Ref<eng::Animator> anim;
    int siblingIndex = 0;
    std::vector<eng::Ref<eng::Transform>> wayPoints;
    std::vector<eng::Ref<eng::Transform>> nodes;
    int currentNode = 0;
    std::vector<eng::Ref<eng::Transform>> busStop2RandomPoints;
    int currentBusStop = 0;
    int busStopType = 0;
    float speed = 2;
    float distanceTreshold = 0.1f;
    eng::Ref<eng::Transform> _previousParent;
    std::array<eng::Ref<eng::Transform>, 4> _seatsInBus;
    int sitParameterHash = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void TakeSeat();
    void Arrive();
};
