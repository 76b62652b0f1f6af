/*
 * Covers Event, whose handlers are removed by naming the same object and method again, and
 * SceneEvent, which keeps persistent listeners apart from those added at run time. Handlers append
 * marks to a vector, so a test sees both who ran and in what order. The trickier cases change the
 * subscribers while a raise is under way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

namespace {

struct Listener {
    std::vector<int>* calls;
    int id;
    eng::Event<int>* event = nullptr;
    Listener* other = nullptr;
    // Packs listener and value into one number: id 2 with value 5 logs 205.
    void OnValue(int v) { calls->push_back(id * 100 + v); }
    void AddOtherDuringRaise(int v) {
        OnValue(v);
        event->Subscribe(other, &Listener::OnValue);
    }
    void RemoveOtherDuringRaise(int v) {
        OnValue(v);
        event->Unsubscribe(other, &Listener::OnValue);
    }
};

TEST(Event, RaisingWithoutSubscribersDoesNothing) {
    eng::Event<> e;
    e.Raise();
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

TEST(Event, HandlersAreKnownByIdentity) {
    std::vector<int> calls;
    eng::Event<int> e;
    Listener a{&calls, 1}, b{&calls, 2};
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe(&b, &Listener::OnValue);
    e.Raise(5);
    e.Unsubscribe(&a, &Listener::OnValue);
    e.Unsubscribe(&a, &Listener::OnValue);  // a second removal is harmless
    e.Raise(6);
    EXPECT_EQ(calls, (std::vector<int>{105, 205, 206}));
}

TEST(Event, HandlerAddedDuringARaiseRunsFromTheNextRaise) {
    std::vector<int> calls;
    eng::Event<int> e;
    // Declared before the other listener, which needs its address.
    Listener b{&calls, 2};
    Listener a{&calls, 1, &e, &b};
    e.Subscribe(&a, &Listener::AddOtherDuringRaise);
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{101}));
    // Without this the second raise would log 102 as well and subscribe the other listener again.
    e.Unsubscribe(&a, &Listener::AddOtherDuringRaise);
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{101, 202}));
}

TEST(Event, HandlerRemovedDuringARaiseIsNotCalledAgain) {
    std::vector<int> calls;
    eng::Event<int> e;
    Listener b{&calls, 2};
    Listener a{&calls, 1, &e, &b};
    e.Subscribe(&a, &Listener::RemoveOtherDuringRaise);
    e.Subscribe(&b, &Listener::OnValue);
    e.Raise(1);
    // The removed listener was next in line when it was taken out, so a 201 here would mean the
    // raise still called it.
    EXPECT_EQ(calls, (std::vector<int>{101}));
    EXPECT_EQ(e.SubscriberCount(), 1u);
}

TEST(SceneEvent, RemoveAllListenersKeepsTheSceneWiring) {
    eng::SceneEvent<> click;
    std::vector<char> calls;
    click.AddPersistentListener([&] { calls.push_back('w'); });
    click.AddListener([&] { calls.push_back('a'); });
    click.RemoveAllListeners();
    click.AddListener([&] {
        calls.push_back('b');
        // Re-wiring inside the handler takes effect from the next click.
        click.RemoveAllListeners();
        click.AddListener([&] { calls.push_back('c'); });
    });
    click.Invoke();
    click.Invoke();
    // The first click runs w and b. During it b removes itself and adds c, so the second click
    // runs w and c.
    EXPECT_EQ(calls, (std::vector<char>{'w', 'b', 'w', 'c'}));
}

}  // namespace
