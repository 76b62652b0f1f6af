#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

class Object;

/// Destroy() only marks; objects are freed at one point of the frame, after rendering, so
/// nothing disappears under code that is still walking the scene.
class DestroyQueue {
public:
    void Add(Object* object, double atGameTime = -1);
    /// Moves delayed destroys whose time has come into the queue.
    void RunTimed();
    void Flush();
    size_t PendingCount() const { return pending_.size(); }

private:
    void DestroyNow(Object* object);
    struct Timed {
        Handle handle;
        double at;
    };
    std::vector<Handle> pending_;
    std::vector<Timed> timed_;
};

/// Queues `object` (a game object with its subtree, or one component) for destruction at the end
/// of the frame, or after `delay` seconds of game time.
void Destroy(Object* object, float delay = 0);

}  // namespace eng
