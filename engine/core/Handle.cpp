#include "engine/core/Handle.h"

#include <cassert>

namespace eng {

HandleTable& HandleTable::Get() {
    static HandleTable table;
    return table;
}

Handle HandleTable::Allocate(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        slots_.push_back({});
        index = static_cast<uint32_t>(slots_.size());
    }
    Slot& slot = slots_[index - 1];
    slot.object = object;
    ++live_;
    return Handle{index, slot.generation};
}

void HandleTable::Release(Handle handle) {
    if (!handle) return;
    Slot& slot = slots_[handle.index - 1];
    assert(slot.generation == handle.generation && "handle released twice");
    slot.object = nullptr;
    // Bumping the generation is what turns every outstanding copy of the handle into null.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    free_.push_back(handle.index);
    --live_;
}

Object* HandleTable::Resolve(Handle handle) const {
    if (handle.index == 0 || handle.index > slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index - 1];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace eng
