#pragma once
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;

/// A scene's components listed by their concrete type, so finding one by type looks at the few
/// of that type instead of casting every component of a city. Kept up to date as components are
/// attached and removed and as objects enter and leave the scene.
class ComponentIndex {
public:
    void Add(Component* c);
    void Remove(Component* c);
    void Clear();

    /// Calls `fn(list)` with the list of every concrete type whose components are `T`s.
    template <class T, class Fn>
    void ForEachListOf(Fn&& fn) const {
        auto& known = casts_[std::type_index(typeid(T))];
        for (const auto& [type, list] : byType_) {
            if (list.empty()) continue;
            auto it = known.find(type);
            // Whether a concrete type is a T is the same for all its components: ask one once.
            if (it == known.end())
                it = known.emplace(type, dynamic_cast<const T*>(list.front()) != nullptr).first;
            if (it->second) fn(list);
        }
    }

private:
    std::unordered_map<std::type_index, std::vector<Component*>> byType_;
    mutable std::unordered_map<std::type_index, std::unordered_map<std::type_index, bool>> casts_;
};

}  // namespace eng
