#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {

class Scene;

/// An object template: a function that builds a fresh object tree in a scene and returns its root.
struct Template {
    std::string name;
    std::function<GameObject*(Scene&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

/// Owns a set of game objects and indexes them by name and tag.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    /// Creates an empty, active object (under `parent` when given).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Builds a template; Awake / OnEnable of the whole new tree run once it is complete.
    GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);

    /// The earliest made object with this name that is active in the hierarchy (or any, with
    /// includeInactive). Names and tags are indexed: neither lookup walks the scene.
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// The first component of type T in a walk of the hierarchy (roots in order, each object's
    /// own components before its children's), on an active object unless includeInactive.
    /// Components are indexed by type, so only those of a matching type are looked at.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if constexpr (std::is_base_of_v<T, Transform>) {
            for (GameObject* root : roots_)
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
            return nullptr;
        } else {
            T* best = nullptr;
            const Component* bestAt = nullptr;
            components_.ForEachListOf<T>([&](const std::vector<Component*>& list) {
                for (Component* c : list) {
                    if (!Findable(c, includeInactive) || (bestAt && !Precedes(c, bestAt))) continue;
                    if (T* t = dynamic_cast<T*>(c)) {
                        best = t;
                        bestAt = c;
                    }
                }
            });
            return best;
        }
    }
    /// Every component of type T, in the order of the same walk.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        if constexpr (std::is_base_of_v<T, Transform>) {
            for (GameObject* root : roots_)
                for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        } else {
            std::vector<Component*> found;
            components_.ForEachListOf<T>([&](const std::vector<Component*>& list) {
                for (Component* c : list)
                    if (Findable(c, includeInactive)) found.push_back(c);
            });
            InHierarchyOrder(found);
            for (Component* c : found)
                if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }

    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    /// While a build is open, new objects and components wait; when the outermost build closes,
    /// they wake in creation order. Scene builders and templates run inside one.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class DestroyQueue;

    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    int RootIndexOf(const GameObject* go) const;
    void SetRootIndex(GameObject* go, int index);
    void MoveSubtreeTo(GameObject* go, Scene* other);
    void IndexName(GameObject* go);
    void UnindexName(GameObject* go);
    void IndexTag(GameObject* go);
    void UnindexTag(GameObject* go);
    std::unique_ptr<GameObject> Release(GameObject* go);
    void Adopt(std::unique_ptr<GameObject> go);
    /// Runs OnDisable / OnDestroy over a subtree, then frees it.
    void DestroySubtree(GameObject* go);
    void Free(GameObject* go);
    /// Runs OnDisable / OnDestroy for every object, then frees them all (scene unload).
    void DestroyAll();

    static bool Findable(const Component* c, bool includeInactive);
    /// True when a walk of the hierarchy meets `a` before `b`.
    bool Precedes(const Component* a, const Component* b) const;
    void InHierarchyOrder(std::vector<Component*>& found) const;
    /// Where an object sits: its root's place among the roots, then its place among each
    /// parent's children down to it.
    std::vector<size_t> PathOf(const GameObject* go) const;

    // Looked up by string_view without building a string. Each list is in creation order, so a
    // lookup returns the same object whatever order the hierarchy or the renames came in.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index =
        std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>>;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    Index byName_;
    Index byTag_;
    ComponentIndex components_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> pendingWake_;
};

}  // namespace eng
