#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace eng {
class GameObject;
}
class LevelDataContainer;

/// Copies the chosen level's own intro into the scene (hiding the chase camera and the screens,
/// showing the skip button), or, for a level without one, shows the camera and screens at once.
/// Every intro ends with CutSceneEnded, raised by the intro at its end or by the skip button;
/// then the camera and screens come back, the skip button goes and this manager hides (with the
/// copied intro under it).
class NewCutScenesSpawnner : public eng::Behaviour {
public:
    static inline eng::Event<> CutSceneEnded;

    /// One per level index; an entry without a builder means no intro.
    std::vector<eng::Template> _cutScenes;
    eng::Ref<eng::GameObject> _chaseCamera;
    eng::Ref<eng::GameObject> _allCanvas;
    eng::Ref<eng::GameObject> _skipButtonCanvas;

    void SpawnRespectiveCutScene(LevelDataContainer& levels);
    void CanvasSettings(bool on);
    void DisableManager();
    /// The skip button: ends whichever intro runs.
    void BTNSkip();
    /// Whether an intro copied by this manager is running.
    bool IsIntroRunning() const { return running_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void EndCutScene();
    bool running_ = false;
};
