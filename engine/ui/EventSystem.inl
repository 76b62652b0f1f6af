#pragma once
// Template parts of EventSystem.h.
#include "engine/core/GameObject.h"

namespace eng {

template <class H>
GameObject* EventSystem::FindHandler(GameObject* start) {
    for (GameObject* go = start; go;
         go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr) {
        if (!go->activeInHierarchy()) return nullptr;
        for (const auto& c : go->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return go;
    }
    return nullptr;
}

template <class H, class Fn>
GameObject* EventSystem::ExecuteHierarchy(GameObject* start, Fn&& fn) {
    GameObject* target = FindHandler<H>(start);
    if (!target) return nullptr;
    // Collect first: a handler may add components or change the object.
    std::vector<H*> handlers;
    for (const auto& c : target->components())
        if (c->isActiveAndEnabled())
            if (H* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
    for (H* h : handlers) fn(*h);
    return target;
}

}  // namespace eng
