/*
 * Keeps the registered scenes and swaps the active one. A load request passes the build index
 * check, then only records the index in pending_, so running code keeps its scene until
 * ApplyPending calls Switch. An async request also shares an AsyncOperation with the caller, which
 * Tick advances and ApplyPending completes. LoadSceneNow skips the queue and calls Switch
 * directly. The free functions at the end search the active scene first, then the persistent one.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/Find.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace eng {

// Both scenes exist from the start, so activeScene() and persistentScene() can be dereferenced
// before the first load. Their build index of -1 matches no registered scene.
SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() {
    UnloadAll();
}

// Names are not checked for duplicates: a second scene with the same name gets its own index but
// can be reached only by that index, since BuildIndexOf returns the first match. The builder must
// be callable, because Switch invokes it without a check.
void SceneManager::Register(std::string name, Builder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        log::Error("scene '{}' is not registered: register it with SceneManager::Register", name);
        return false;
    }
    return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        log::Error("no scene with build index {}", buildIndex);
        return false;
    }
    // A later request overwrites an earlier one, so only the last one before ApplyPending takes
    // effect. Dropping the async handle makes this load wait for no progress.
    pending_ = buildIndex;
    pendingAsync_.reset();
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        log::Error("scene '{}' is not registered: register it with SceneManager::Register", name);
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        log::Error("no scene with build index {}", buildIndex);
        return nullptr;
    }
    pending_ = buildIndex;
    pendingAsync_ = std::make_shared<AsyncOperation>();
    return pendingAsync_;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        log::Error("scene '{}' is not registered", name);
        return false;
    }
    // Cancels a queued load, which would otherwise replace this scene at the next ApplyPending.
    pending_ = -1;
    pendingAsync_.reset();
    Switch(index);
    return true;
}

// Progress goes 0, 0.3, 0.6, 0.9, so an async load needs three ticks before ApplyPending lets it
// through.
void SceneManager::Tick() {
    // The build itself happens at activation; the bar climbs over a few frames meanwhile so
    // loading screens show movement, and holds at 0.9 until activation is allowed.
    if (pendingAsync_ && pendingAsync_->progress < 0.9f)
        pendingAsync_->progress = std::min(0.9f, pendingAsync_->progress + 0.3f);
}

void SceneManager::ApplyPending() {
    if (pending_ < 0) return;
    if (pendingAsync_ && (pendingAsync_->progress < 0.9f || !pendingAsync_->allowSceneActivation))
        return;
    // The request is taken out before Switch runs, so a load requested by the builder or a
    // sceneLoaded handler is kept for the next ApplyPending instead of being cleared here.
    const int index = pending_;
    auto op = std::move(pendingAsync_);
    pending_ = -1;
    Switch(index);
    if (op) {
        // Set only after Switch returns, so sceneLoaded handlers run before the caller sees
        // isDone.
        op->progress = 1.0f;
        op->isDone = true;
    }
}

// Expects a valid index, which the callers have checked.
void SceneManager::Switch(int buildIndex) {
    active_.reset();  // unload first: OnDisable / OnDestroy of the old scene run now
    active_ = std::make_unique<Scene>(entries_[static_cast<size_t>(buildIndex)].name, buildIndex);
    active_->BeginBuild();
    entries_[static_cast<size_t>(buildIndex)].builder(*active_);
    active_->EndBuild();
    log::Info("scene '{}' loaded ({} objects)", active_->name(), active_->objectCount());
    sceneLoaded.Raise(*active_);
}

// Moves the whole tree that holds go, not just go itself, since a child lives in its parent's
// scene. An object that is already persistent is left alone.
void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Transform* root = go->transform()->root();
    GameObject* top = root->gameObject();
    if (top->scene() == persistent_.get()) return;
    Scene* from = top->scene();
    from->RemoveRoot(top);
    from->MoveSubtreeTo(top, persistent_.get());
    persistent_->AddRoot(top);
}

// Destroys the objects but keeps both Scene instances, so the scene accessors stay usable
// afterwards.
void SceneManager::UnloadAll() {
    if (active_) active_->DestroyAll();
    if (persistent_) persistent_->DestroyAll();
}

GameObject* FindObject(std::string_view name, bool includeInactive) {
    SceneManager& sm = Engine::Current().scenes();
    if (GameObject* go = sm.activeScene().Find(name, includeInactive)) return go;
    return sm.persistentScene().Find(name, includeInactive);
}

GameObject* FindWithTag(std::string_view tag) {
    SceneManager& sm = Engine::Current().scenes();
    if (GameObject* go = sm.activeScene().FindWithTag(tag)) return go;
    return sm.persistentScene().FindWithTag(tag);
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    SceneManager& sm = Engine::Current().scenes();
    std::vector<GameObject*> out = sm.activeScene().FindGameObjectsWithTag(tag);
    for (GameObject* go : sm.persistentScene().FindGameObjectsWithTag(tag)) out.push_back(go);
    return out;
}

Scene& ActiveScene() {
    return Engine::Current().scenes().activeScene();
}

}  // namespace eng
