#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace pkg::vehicle {
class WaypointContainer;
}
class TicketScreen;

/// The intro of level 0: it puts the bus at the intro's start, lets it drive itself along a
/// waypoint path for one lap and then hands control back (the self-drive goes, the engine
/// sounds take their set values, the screens return). It ends at its set time or when the
/// intro is skipped (NewCutScenesSpawnner::CutSceneEnded), whichever comes first.
class Level0StartCutScene : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> _player;
    eng::Ref<eng::GameObject> _topULManager;
    std::vector<eng::Ref<eng::GameObject>> objectsToEnable;
    /// Applies the bus's engine sound values at the hand-back.
    eng::Ref<TicketScreen> ticketScreen;

    void SetPositionAndRotation(eng::Transform& place);
    void AddSelfDrive(pkg::vehicle::WaypointContainer& path);
    void DisableAfterDelay(float seconds);
    void EndIntroCutScene();

    void OnEnable() override;
    void OnDisable() override;
};

/// The authored part of level 0's intro: when shown it places the bus at the route's start,
/// gives it the intro path and sets the hand-back time; on its first frame (after the start
/// button's own set-up of the screens) it hides the screens and shows the skip button, which it
/// hides again when the intro ends.
class Level0IntroTimeline : public eng::Behaviour {
public:
    eng::Ref<Level0StartCutScene> cutScene;
    eng::Ref<eng::Transform> startPlace;
    eng::Ref<pkg::vehicle::WaypointContainer> path;
    eng::Ref<eng::GameObject> skipButtonCanvas;
    float duration = 7;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
