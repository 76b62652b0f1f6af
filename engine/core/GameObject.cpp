/*
 * Keeps a scene object's active state, components and scene lookups in step with each other.
 * SetActive changes the object's own flag, then PropagateActive works out the effective state down
 * the tree and refreshes components wherever it changed. Attach hands ownership to the object and
 * a raw pointer to the scene's list, which RemoveDestroyedComponents takes back before freeing.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(Scene* scene, std::string name, uint64_t serial)
    : scene_(scene), name_(std::move(name)), serial_(serial) {
    // The transform is a member and never passes through Attach, so its owner and awoken flag are
    // set by hand.
    transform_.owner_ = this;
    transform_.awoken_ = true;
}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
    // Unindex while name_ still holds the old name, the one it was indexed under.
    if (scene_) scene_->UnindexName(this);
    name_ = std::move(name);
    if (scene_) scene_->IndexName(this);
}

void GameObject::SetTag(std::string tag) {
    if (scene_) scene_->UnindexTag(this);
    tag_ = std::move(tag);
    if (scene_) scene_->IndexTag(this);
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0..31");
    // With asserts compiled out, the layer is clamped: 40 becomes 31 and -1 becomes 0.
    layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (transform_.watcher_) transform_.watcher_->TransformChanged(transform_);
}

GameObject* GameObject::Parent() const {
    return transform_.parent() ? transform_.parent()->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    GameObject* parent = Parent();
    // A root counts as having an active parent.
    PropagateActive(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Descendants depend on this result alone, so an unchanged one ends the walk.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        // Parents wake before their children, as a freshly loaded tree would.
        RefreshComponents();
        // Hooks may change the child list, so walk a copy. They may also deactivate this object,
        // so pass the current flag, not `now`.
        for (Transform* child : std::vector<Transform*>(transform_.children()))
            child->gameObject()->PropagateActive(activeInHierarchy_);
    } else {
        for (Transform* child : std::vector<Transform*>(transform_.children()))
            child->gameObject()->PropagateActive(false);
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            c->Refresh();
            // Leaving the active hierarchy also stops timed sequences, even of disabled behaviours.
            if (c->awoken_ && !c->destroyed_) c->EngineDeactivated();
        }
    }
}

void GameObject::RefreshComponents() {
    // Index loop: Awake / OnEnable may add components to this very object.
    for (size_t i = 0; i < components_.size(); ++i) {
        components_[i]->Refresh();
        // A hook switched this object off; later components must not wake.
        if (!activeInHierarchy_) break;
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (scene_) scene_->components_.Add(raw);
    if (!building_) raw->Refresh();
}

int GameObject::SendMessage(std::string_view name) {
    int handled = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (b && activeInHierarchy_ && b->HandleMessage(name)) ++handled;
    }
    return handled;
}

void GameObject::RemoveDestroyedComponents() {
    for (const auto& c : components_)
        if (c->destroyed_ && scene_) scene_->components_.Remove(c.get());
    std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
}

}  // namespace eng
