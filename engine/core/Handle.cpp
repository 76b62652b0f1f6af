/*
 * Hands out generational ids for objects and turns them back into pointers. Slots are reused, so
 * Resolve compares generations and gives null for a handle whose slot has been released since.
 */
#include "engine/core/Handle.h"

#include <cassert>

#include "engine/core/SlotFreeList.h"

namespace eng {

HandleTable& HandleTable::Get() {
    static HandleTable table;
    return table;
}

Handle HandleTable::Allocate(Object* object) {
    const uint32_t index = TakeSlot(slots_, free_);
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
    ReturnSlot(slots_, free_, handle.index);
    --live_;
}

Object* HandleTable::Resolve(Handle handle) const {
    // Index 1 maps to slots_[0], so index 0 has to be ruled out before the subtraction wraps
    // around.
    if (handle.index == 0 || handle.index > slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index - 1];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace eng
