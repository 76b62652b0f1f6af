/*
 * Type lookups go through the current engine's scene manager, so an engine must exist before they
 * are called. The single lookup stops at the first hit, while the list lookup joins the results of
 * both scenes.
 */
#pragma once
// Lookups over every loaded scene: the active one first, then the objects that survive loads.
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

GameObject* FindObject(std::string_view name, bool includeInactive = false);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
Scene& ActiveScene();

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    SceneManager& sm = Engine::Current().scenes();
    if (T* t = sm.activeScene().FindObjectOfType<T>(includeInactive)) return t;
    return sm.persistentScene().FindObjectOfType<T>(includeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    SceneManager& sm = Engine::Current().scenes();
    std::vector<T*> out = sm.activeScene().FindObjectsOfType<T>(includeInactive);
    // Appending keeps active-scene results ahead of persistent ones, matching the order of
    // preference in FindObjectOfType.
    for (T* t : sm.persistentScene().FindObjectsOfType<T>(includeInactive)) out.push_back(t);
    return out;
}

}  // namespace eng
