#pragma once
#include <string>

#include "engine/core/Handle.h"

namespace eng {

/// Base of everything that lives in a scene (game objects and components). Not copyable.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    /// True from Destroy() until the object is freed at the end of the frame.
    bool IsMarkedForDestroy() const { return markedForDestroy_; }

private:
    friend class Scene;
    friend class DestroyQueue;
    friend class GameObject;
    Handle handle_;
    bool markedForDestroy_ = false;
};

}  // namespace eng
