#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace eng {

/// Data assets: one instance of each type per process, made on first use (its constructor
/// reads its data file) and shared by every scene. Run-time writes last until the process ends.
class DataAssets {
public:
    template <class T>
    static T& Get() {
        auto& slot = Registry()[std::type_index(typeid(T))];
        if (!slot)
            slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }
    /// Replaces the instance (tests use it to start from a known asset).
    template <class T>
    static T& Reset() {
        Registry().erase(std::type_index(typeid(T)));
        return Get<T>();
    }
    /// Forgets every asset, as a new process would (tests only).
    static void ResetAll() { Registry().clear(); }

private:
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& Registry() {
        static std::unordered_map<std::type_index, std::shared_ptr<void>> registry;
        return registry;
    }
};

}  // namespace eng
