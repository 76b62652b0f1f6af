#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pkg::analytics {

struct PushMessage {
    std::string from;
    std::string body;
};

/// A push-message service: it registers the device (a token arrives) and delivers messages.
/// Handlers are called from Poll() on the main thread.
class PushService {
public:
    virtual ~PushService() = default;
    int OnTokenReceived(std::function<void(const std::string& token)> fn) {
        tokenHandlers_[++nextId_] = std::move(fn);
        return nextId_;
    }
    int OnMessageReceived(std::function<void(const PushMessage&)> fn) {
        messageHandlers_[++nextId_] = std::move(fn);
        return nextId_;
    }
    void Unsubscribe(int id) {
        tokenHandlers_.erase(id);
        messageHandlers_.erase(id);
    }
    size_t SubscriberCount() const { return tokenHandlers_.size() + messageHandlers_.size(); }
    /// Delivers what has arrived by `now` (seconds on the caller's clock).
    virtual void Poll(double now) = 0;

protected:
    void RaiseToken(const std::string& token);
    void RaiseMessage(const PushMessage& message);

private:
    std::map<int, std::function<void(const std::string&)>> tokenHandlers_;
    std::map<int, std::function<void(const PushMessage&)>> messageHandlers_;
    int nextId_ = 0;
};

/// The desktop stand-in: a made-up token a short while after the first poll, and the messages a
/// test injects, delivered at the next poll.
class LocalPushService : public PushService {
public:
    double tokenDelay = 0.5;
    std::string token = "local-push-token";
    void Inject(PushMessage message) { inbox_.push_back(std::move(message)); }
    void Poll(double now) override;

private:
    double firstPoll_ = -1;
    bool tokenSent_ = false;
    std::vector<PushMessage> inbox_;
};

/// The platform's start-up check that its dependencies are present.
enum class DependencyStatus {
    Available,
    UnavailableMissing,
    UnavailableUpdateRequired,
    UnavailableOther
};
const char* ToString(DependencyStatus status);

class DependencyCheck {
public:
    virtual ~DependencyCheck() = default;
    /// Starts the check; `done` runs from a later Poll().
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void Poll() = 0;
};

/// The desktop stand-in: answers `status` at the next poll.
class LocalDependencyCheck : public DependencyCheck {
public:
    DependencyStatus status = DependencyStatus::Available;
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        pending_.push_back(std::move(done));
    }
    void Poll() override;

private:
    std::vector<std::function<void(DependencyStatus)>> pending_;
};

}  // namespace pkg::analytics
