#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Object;

/// A generational id: zero is null, and an id whose slot was reused reads as null.
struct Handle {
    uint32_t index = 0;  // 1-based slot; 0 means null
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
    explicit operator bool() const { return index != 0; }
};

/// Process-wide table that maps handles back to live objects (main thread only).
class HandleTable {
public:
    static HandleTable& Get();
    Handle Allocate(Object* object);
    void Release(Handle handle);
    Object* Resolve(Handle handle) const;
    size_t LiveCount() const { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

}  // namespace eng
