// The platform services manager over the local push-message service and dependency check.
#include <gtest/gtest.h>

#include "game/ads/AdsSetup.h"
#include "game/ads/ServicesManager.h"
#include "game/platform/PlatformServices.h"
#include "tests/support/Harness.h"

namespace {

// Puts local services in place before a test builds the manager, which finds them through
// PlatformServices. The rig subscribes first, so its two handlers are part of every subscriber
// count.
struct ServicesRig {
    test::Harness h;
    pkg::analytics::LocalPushService push;
    pkg::analytics::LocalDependencyCheck check;
    std::vector<std::string> tokens, senders;
    explicit ServicesRig(
        pkg::analytics::DependencyStatus status = pkg::analytics::DependencyStatus::Available) {
        check.status = status;
        PlatformServices::Install(&push, &check);
        // What the game's handlers see, counted beside them.
        push.OnTokenReceived([this](const std::string& t) { tokens.push_back(t); });
        push.OnMessageReceived(
            [this](const pkg::analytics::PushMessage& m) { senders.push_back(m.from); });
    }
    // PlatformServices holds pointers to this rig's members. The destructor's body runs before the
    // members are destroyed, so the pointers are cleared while they are still valid.
    ~ServicesRig() { PlatformServices::Install(nullptr, nullptr); }
};

// Unlike the advert coordinator, a second manager loses its whole object. The subscriber count
// must stay at four, or each message would reach the game's handlers twice.
TEST(ServicesManager, OneManagerSubscribesOnceAndASecondLosesItsObject) {
    ServicesRig rig;
    BuildServicesManager(rig.h.engine());
    rig.h.Step(2);
    ServicesManager* first = ServicesManager::instance;
    ASSERT_TRUE(first);
    const size_t subscribed = rig.push.SubscriberCount();
    EXPECT_EQ(subscribed, 4u) << "ours two and the manager's two";
    BuildServicesManager(rig.h.engine());
    rig.h.Step(2);
    EXPECT_EQ(ServicesManager::instance, first);
    EXPECT_EQ(rig.push.SubscriberCount(), subscribed);
    int managers = 0;
    for (eng::GameObject* go : rig.h.engine().scenes().persistentScene().roots())
        managers += go->name() == "ServicesManager" ? 1 : 0;
    EXPECT_EQ(managers, 1) << "the copy's whole object is gone";
    EXPECT_TRUE(first->app);
}

// Delivery is tied to frames: the token arrives during a later step, and an injected message waits
// until the next Step. That is why `senders` is still empty right after Inject.
TEST(ServicesManager, TokensAndMessagesArriveFromTheFramePoll) {
    ServicesRig rig;
    BuildServicesManager(rig.h.engine());
    rig.h.Step(2);
    EXPECT_TRUE(rig.tokens.empty()) << "the token comes after a short delay";
    rig.h.StepSeconds(1);
    EXPECT_EQ(rig.tokens, std::vector<std::string>{"local-push-token"});
    rig.push.Inject({"depot@example.org", "hello"});
    EXPECT_TRUE(rig.senders.empty());
    rig.h.Step();
    EXPECT_EQ(rig.senders, std::vector<std::string>{"depot@example.org"});
}

// The failed check does not remove the manager. It stays as the instance with a null app, so code
// that uses `app` has to test it first.
TEST(ServicesManager, MissingDependenciesLeaveNoAppHandle) {
    ServicesRig rig(pkg::analytics::DependencyStatus::UnavailableMissing);
    BuildServicesManager(rig.h.engine());
    rig.h.Step(3);
    ASSERT_TRUE(ServicesManager::instance);
    EXPECT_FALSE(ServicesManager::instance->app);
}

}  // namespace
