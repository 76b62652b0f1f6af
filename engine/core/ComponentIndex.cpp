#include "engine/core/ComponentIndex.h"

#include "engine/core/Component.h"

namespace eng {

void ComponentIndex::Add(Component* c) {
    std::vector<Component*>& list = byType_[std::type_index(typeid(*c))];
    c->indexSlot_ = list.size();
    list.push_back(c);
}

void ComponentIndex::Remove(Component* c) {
    auto it = byType_.find(std::type_index(typeid(*c)));
    if (it == byType_.end()) return;  // the whole index was cleared (the scene is unloading)
    std::vector<Component*>& list = it->second;
    const size_t slot = c->indexSlot_;
    if (slot >= list.size() || list[slot] != c) return;
    // Order within a type does not matter: a lookup orders what it finds by the hierarchy.
    list[slot] = list.back();
    list[slot]->indexSlot_ = slot;
    list.pop_back();
}

void ComponentIndex::Clear() {
    byType_.clear();
}

}  // namespace eng
