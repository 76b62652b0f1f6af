#pragma once
#include <vector>

#include "game/terminal/TerminalCutSceneBase.h"

/// The pick-up terminal: it creates its crowd when the bus drives in, boards it through both
/// doors, marks the level's terminal pick-up as done and lets the route go on.
class FirstTerminal : public TerminalCutSceneBase {
public:
    std::vector<eng::Ref<eng::Transform>> _spawnPoints;
    int _noOfPedestrians = 10;
    eng::Ref<eng::Transform> _pedestirnaHolder;
    eng::Ref<eng::GameObject> _navigationMarker;
    bool isAlreadyInstantiated = false;

    void SpawnPedestrians();
    void PlayCutScene() override;
    void DisableColliderAndHud() override;
};
