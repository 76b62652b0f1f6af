#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// Generational slot tables (object handles, running routines) share one allocation rule:
// indices are 1-based so zero stays the null id, released indices are reused first, and a
// release bumps the slot's generation so every outstanding id for it stops matching.
// `Slot` needs a `uint32_t generation` that starts at 1.

/// Index of a free slot, reusing a released one before growing the table.
template <class Slot>
uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& free) {
    if (!free.empty()) {
        const uint32_t index = free.back();
        free.pop_back();
        return index;
    }
    slots.push_back({});
    return static_cast<uint32_t>(slots.size());
}

/// Hands `index` back for reuse; ids issued for it before now read as stale.
template <class Slot>
void ReturnSlot(std::vector<Slot>& slots, std::vector<uint32_t>& free, uint32_t index) {
    Slot& slot = slots[index - 1];
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // zero is never a live generation
    free.push_back(index);
}

}  // namespace eng
