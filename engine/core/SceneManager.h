#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace eng {

/// Progress of an asynchronous scene load. With allowSceneActivation false the load stops at
/// 0.9 and the scene switches only once it is set to true.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

/// Scenes by name and build index. Loads switch scenes at the end of the frame; objects marked
/// with DontDestroyOnLoad live in a scene of their own that is never unloaded.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    /// Registers a scene; its build index is the order of registration.
    void Register(std::string name, Builder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(entries_.size()); }
    int BuildIndexOf(std::string_view name) const;

    /// Switches at the end of this frame. Unknown names are logged and ignored (returns false).
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Builds a scene right now (start-up and tests, never from behaviour code).
    bool LoadSceneNow(std::string_view name);

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    void DontDestroyOnLoad(GameObject* go);

    /// Raised after a scene has been built and woken.
    Event<Scene&> sceneLoaded;

    /// Engine hooks: async progress at frame start, pending switch at frame end.
    void Tick();
    void ApplyPending();
    void UnloadAll();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    void Switch(int buildIndex);

    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pending_ = -1;
    std::shared_ptr<AsyncOperation> pendingAsync_;
};

}  // namespace eng
