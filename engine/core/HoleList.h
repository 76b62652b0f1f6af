#pragma once
#include <cstddef>
#include <vector>

namespace eng {

/// An item's place in a HoleList. A copied component is not in its original's list, so a copy
/// starts unlisted.
struct ListSlot {
    int index = -1;
    ListSlot() = default;
    ListSlot(const ListSlot&) {}
    ListSlot& operator=(const ListSlot&) { return *this; }
};

/// Pointers kept in the order they were added, where taking one out is O(1): it leaves a hole
/// (null) that the next `Items()` closes in one pass, order kept. Switching off a crowd of
/// components would otherwise shift or search the whole list once per component.
/// Each item keeps its own place in the list: `Slot(item)` names it.
template <class T, ListSlot& (*Slot)(T&)>
class HoleList {
public:
    void Add(T& item) {
        if (Slot(item).index >= 0) return;
        Slot(item).index = static_cast<int>(items_.size());
        items_.push_back(&item);
    }
    void Remove(T& item) {
        int& slot = Slot(item).index;
        if (slot < 0) return;
        items_[static_cast<size_t>(slot)] = nullptr;
        slot = -1;
        ++holes_;
    }
    /// The listed items in order, without holes.
    const std::vector<T*>& Items() {
        if (holes_ > 0) Close();
        return items_;
    }
    size_t size() const { return items_.size() - holes_; }

private:
    void Close() {
        size_t out = 0;
        for (T* item : items_) {
            if (!item) continue;
            Slot(*item).index = static_cast<int>(out);
            items_[out++] = item;
        }
        items_.resize(out);
        holes_ = 0;
    }

    std::vector<T*> items_;
    size_t holes_ = 0;
};

}  // namespace eng
