/*
 * Builds the state that the menu tests share and takes it down again. Constructing a MenuGame
 * boots the game on a temporary preference file with null audio, then puts the recording adverts
 * and a link catcher in place of the device's services. A test steps the engine through taps and
 * key presses and reads back scene objects, preferences, logged events and recorded calls.
 * Catalogue, adverts and vehicle settings are reached through static calls, so games are meant to
 * live one after another.
 */
#pragma once
// A booted game with its real scenes, a preference file, an event log and a coordinator that
// records what the menu asks of the adverts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DataAssets.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/LevelDataContainer.h"
#include "game/platform/Adverts.h"
#include "game/platform/Analytics.h"
#include "game/scenes/GameBoot.h"
#include "packages/analytics/EventLog.h"
#include "packages/vehicle/VehicleSettings.h"
#include "tests/game/scenes/MenuWalk.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"

namespace test {

/// The device's advert service as the menu sees it: every request is written down.
class RecordingAdverts : public IAdvertCoordinator {
public:
    std::vector<std::string> calls;
    // Starts on a type other than MultiplyCoins, so a test can see that the menu set it.
    RewardAdType reward = RewardAdType::FuelStation;
    void ShowInterstitialAd() override { calls.push_back("interstitial"); }
    void ShowRecBanner() override { calls.push_back("show rectangle"); }
    void HideRecBanner() override { calls.push_back("hide rectangle"); }
    void LoadBanner() override { calls.push_back("banner"); }
    void SetRewardedAdType(RewardAdType type) override { reward = type; }
    void ShowRewardedAD() override { calls.push_back("rewarded"); }
    RewardedAdState RewardedAdStatus() const override { return RewardedAdState::Ready; }
    // Ignores order and count, so tests clear calls first when only the next step matters.
    bool Asked(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }
};

struct MenuGame {
    TempDir dir;
    Harness h;
    UiDriver ui{h};
    pkg::analytics::MemoryEventLog events;
    RecordingAdverts adverts;
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();
    std::vector<std::string> opened;  // links handed to the system browser

    MenuGame() {
        h.UsePreferencesFile(dir.File("prefs.sqlite"));
        BootGame(h.engine(), &events, eng::AudioOutput::Null);
        Adverts::Register(&adverts);
        h.engine().application().SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        pkg::vehicle::VehicleSettings::Reset();
        FreshMenuRun();
    }
    // Detaches the adverts and the event log before these members are destroyed, as both were
    // handed over by address.
    ~MenuGame() {
        Adverts::Unregister(&adverts);
        Analytics::Install(nullptr);
    }
    bool Shown(std::string_view name) { return h.scene().Find(name) != nullptr; }
    // Takes two frames, one with the key down and one with it up, so the next press is a new one.
    void Press(eng::KeyCode key) {
        h.input().QueueKey(key, true);
        h.Step();
        h.input().QueueKey(key, false);
        h.Step();
    }
    bool InScene(std::string_view name, double seconds = 5) {
        return h.StepUntil([&] { return h.scene().name() == name; }, seconds);
    }
    template <class T>
    T* Get(std::string_view name) {
        eng::GameObject* go = h.scene().Find(name, true);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

}  // namespace test
