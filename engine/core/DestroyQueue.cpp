/*
 * Turns destroy requests into handles and destroys the objects later. Immediate requests are
 * marked and queued, delayed ones wait in timed_ until RunTimed passes them back through Add, and
 * Flush drains the queue. Handles are resolved only when needed, so one that no longer resolves is
 * skipped.
 */
#include "engine/core/DestroyQueue.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace eng {

void Destroy(Object* object, float delay) {
    if (!object) return;
    Engine& e = Engine::Current();
    // At game time 10 a delay of 2 is stored as 12; a zero or negative delay passes -1, which Add
    // queues immediately.
    e.destroyQueue().Add(object, delay > 0 ? e.time().time + delay : -1);
}

void DestroyQueue::Add(Object* object, double atGameTime) {
    if (dynamic_cast<Transform*>(object)) {
        log::Error("a Transform cannot be destroyed on its own: destroy its game object instead");
        return;
    }
    if (atGameTime >= 0) {
        timed_.push_back({object->handle(), atGameTime});
        return;
    }
    if (object->IsMarkedForDestroy()) return;
    object->markedForDestroy_ = true;
    pending_.push_back(object->handle());
}

void DestroyQueue::RunTimed() {
    const double now = Engine::Current().time().time;
    for (size_t i = 0; i < timed_.size();) {
        if (timed_[i].at <= now) {
            if (Object* o = HandleTable::Get().Resolve(timed_[i].handle)) Add(o);
            // The last entry fills the gap and i stays put, so the moved entry is checked too.
            timed_[i] = timed_.back();
            timed_.pop_back();
        } else {
            ++i;
        }
    }
}

void DestroyQueue::Flush() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!pending_.empty()) {
        std::vector<Handle> batch;
        batch.swap(pending_);
        for (Handle h : batch)
            if (Object* o = HandleTable::Get().Resolve(h)) DestroyNow(o);
    }
}

void DestroyQueue::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->scene()->DestroySubtree(go);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        GameObject* owner = c->gameObject();
        c->RunDestroy();
        // Erasing the component frees it, so c must not be used after this call.
        if (owner) owner->RemoveDestroyedComponents();
    }
}

}  // namespace eng
