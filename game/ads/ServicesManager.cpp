/*
 * Keeps one persistent object that connects the game to the push and dependency services. Awake
 * settles which copy is the live one, Start subscribes and launches the dependency check, Update
 * polls both services, and OnDestroy unsubscribes. Either service may be absent, in which case its
 * part is skipped.
 */
#include "game/ads/ServicesManager.h"

#include "engine/core/DestroyQueue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "game/platform/PlatformServices.h"

ServicesManager* ServicesManager::instance = nullptr;

void ServicesManager::Awake() {
    if (instance && instance != this) {
        // The duplicate may still get further calls before it is gone, which is why the other
        // methods first compare themselves with instance.
        eng::Destroy(gameObject());
        return;
    }
    instance = this;
    eng::Engine::Current().scenes().DontDestroyOnLoad(gameObject());
}

void ServicesManager::Start() {
    if (instance != this) return;
    if (auto* push = PlatformServices::Push()) {
        tokenSub_ = push->OnTokenReceived(
            [](const std::string&) { eng::log::Info("Received Registration Token"); });
        messageSub_ = push->OnMessageReceived([](const pkg::analytics::PushMessage& m) {
            eng::log::Info("Received a new Message from: {}", m.from);
        });
    }
    if (auto* check = PlatformServices::Dependencies()) {
        std::weak_ptr<int> alive = life_;
        check->CheckAndFixDependencies([this, alive](pkg::analytics::DependencyStatus status) {
            // The result can come after destruction, so life_ is tested before app is written.
            if (alive.expired()) return;
            if (status == pkg::analytics::DependencyStatus::Available)
                app = true;
            else
                eng::log::Error("Could not resolve all platform dependencies: {}",
                                pkg::analytics::ToString(status));
        });
    }
}

void ServicesManager::Update() {
    if (instance != this) return;
    if (auto* check = PlatformServices::Dependencies()) check->Poll();
    // Unscaled time keeps the clock handed to the push service independent of the game's time
    // scale.
    if (auto* push = PlatformServices::Push()) push->Poll(eng::Time::unscaledTime());
}

void ServicesManager::OnDestroy() {
    // A duplicate being destroyed must neither clear the live copy's pointer nor unsubscribe with
    // ids it never obtained.
    if (instance != this) return;
    instance = nullptr;
    if (auto* push = PlatformServices::Push()) {
        push->Unsubscribe(tokenSub_);
        push->Unsubscribe(messageSub_);
    }
}
