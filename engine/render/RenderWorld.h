#pragma once
// Private to engine/render: the live cameras, renderers and lights, registered by the
// components' EngineEnable / EngineDisable so the renderer never walks the scene tree.
#include <cstdint>
#include <vector>

#include "engine/core/HoleList.h"

namespace eng {

class Camera;
class Light;
class MeshRenderer;

ListSlot& RenderSlot(MeshRenderer& r);

struct RenderWorld {
    /// In the order they were switched on (drawing and visibility messages follow it).
    HoleList<MeshRenderer, RenderSlot> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    /// Bumps when the set of static renderers changes, so batches are rebuilt.
    uint64_t staticVersion = 1;

    static RenderWorld& Get();
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<long>(i));
                return;
            }
    }
};

}  // namespace eng
