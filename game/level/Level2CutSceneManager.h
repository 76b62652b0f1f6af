#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}
class CameraTrackCart;
class LevelDataContainer;

/// The intro camera flight of the levels after the first, over the city or, for a level that
/// starts in the village, over the village. It ends 5 m before the end of its track (or of the
/// cart's actual track, when that is shorter than the set length) and `_cutSceneEndDelay`
/// seconds later hands the view back: its parent hides, the hidden objects come back, and the
/// intro's end is announced (NewCutScenesSpawnner::CutSceneEnded) so the screens and the chase
/// camera return. Hidden early (the intro skipped), it gives back what it hid all the same.
class Level2CutSceneManager : public eng::Behaviour {
public:
    LevelDataContainer* _levelDataContainer = nullptr;
    std::vector<eng::Ref<eng::GameObject>> objectsToEnableDisable;
    eng::Ref<eng::GameObject> _cityCutScene, _villageCutScene;
    eng::Ref<CameraTrackCart> _cityTrackCart, _villageTrackCart;
    float _cityMaxLength = 100;
    float _villageMaxLength = 100;
    float _cutSceneEndDelay = 1;
    float _maxLength = 0;
    eng::Ref<CameraTrackCart> _activeTrackCart;
    bool _pathCompeleted = false;

    void Awake() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void EndFlight();
    /// Shows what the flight hid; also when the intro is skipped.
    void ShowHidden();
    bool hidden_ = false;
};
