#pragma once
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

/// Static multicast event. Handlers are known by identity (object + member function, or a free
/// function), so the same pair can unsubscribe later. Raising with no subscribers does nothing.
/// A handler added while the event is being raised runs from the next raise; one removed while it
/// is being raised is not called any more, even later in the same raise.
template <class... Args>
class Event {
public:
    template <class T>
    void Subscribe(T* object, void (T::*method)(Args...)) {
        entries_.push_back(
            {KeyOf(object, method), [object, method](Args... a) { (object->*method)(a...); }});
    }
    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        Remove(KeyOf(object, method));
    }
    void Subscribe(void (*fn)(Args...)) {
        entries_.push_back({KeyOf(fn), [fn](Args... a) { fn(a...); }});
    }
    void Unsubscribe(void (*fn)(Args...)) { Remove(KeyOf(fn)); }

    void Raise(Args... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].removed) continue;
            // A handler may subscribe others, which can move the vector: call a copy.
            auto fn = entries_[i].fn;
            fn(args...);
        }
        if (--depth_ == 0) Compact();
    }
    void operator()(Args... args) { Raise(args...); }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (const auto& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }
    void Clear() {
        for (auto& e : entries_) e.removed = true;
        if (depth_ == 0) Compact();
    }

private:
    struct Key {
        const void* object = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        bool operator==(const Key& o) const {
            return object == o.object && std::memcmp(method, o.method, sizeof(method)) == 0;
        }
    };
    struct Entry {
        Key key;
        std::function<void(Args...)> fn;
        bool removed = false;
    };

    template <class T, class M>
    static Key KeyOf(T* object, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key k;
        k.object = object;
        std::memcpy(k.method, &method, sizeof(M));
        return k;
    }
    static Key KeyOf(void (*fn)(Args...)) {
        Key k;
        std::memcpy(k.method, &fn, sizeof(fn));
        return k;
    }
    void Remove(const Key& key) {
        // Like a C# delegate, removing takes off the most recent matching subscription.
        for (size_t i = entries_.size(); i-- > 0;) {
            if (!entries_[i].removed && entries_[i].key == key) {
                entries_[i].removed = true;
                break;
            }
        }
        if (depth_ == 0) Compact();
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    int depth_ = 0;
};

/// Event whose bindings are made by whoever builds the scene (persistent listeners) plus run-time
/// listeners. RemoveAllListeners() drops only the run-time ones, like an editor-wired button
/// keeps its wiring when code resets its handlers.
template <class... Args>
class SceneEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener fn) { return Add(std::move(fn), false); }
    int AddPersistentListener(Listener fn) { return Add(std::move(fn), true); }
    void RemoveListener(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.removed = true;
        if (depth_ == 0) Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_)
            if (!l.persistent) l.removed = true;
        if (depth_ == 0) Compact();
    }
    void Invoke(Args... args) {
        ++depth_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            if (listeners_[i].removed) continue;
            auto fn = listeners_[i].fn;
            fn(args...);
        }
        if (--depth_ == 0) Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& l : listeners_) n += l.removed ? 0 : 1;
        return n;
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool persistent;
        bool removed = false;
    };
    int Add(Listener fn, bool persistent) {
        listeners_.push_back({++lastId_, std::move(fn), persistent});
        return lastId_;
    }
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
    }
    std::vector<Entry> listeners_;
    int lastId_ = 0;
    int depth_ = 0;
};

}  // namespace eng
