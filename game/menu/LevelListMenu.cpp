#include "game/menu/LevelListMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataContainer.h"
#include "game/core/PrefKeys.h"
#include "game/level/StartLevel.h"
#include "game/platform/Adverts.h"

void LevelListMenu::Awake() {
    if (!levelDataContainer) levelDataContainer = &eng::DataAssets::Get<LevelDataContainer>();
}

void LevelListMenu::Start() {
    // Leaving a level from its pause or complete screen left the game paused.
    eng::Time::SetTimeScale(1);
    if (auto* l = loading.Get()) l->SetActive(false);
    RefreshLocks();
}

void LevelListMenu::RefreshLocks() {
    const int unlocked = eng::PlayerPrefs::GetInt(keys::currentUnlockedLevel, 0);
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        auto* b = levelButtons[i].Get();
        if (!b) continue;
        const bool open = static_cast<int>(i) <= unlocked;
        b->interactable = open;
        if (eng::Transform* lock = b->transform()->Find("Lock"))
            lock->gameObject()->SetActive(!open);
    }
}

void LevelListMenu::BTNLevelSelect(int levelNo) {
    if (auto* ads = Adverts::Current()) ads->ShowInterstitialAd();
    LoadMainScene(LevelChoice::Career(levelNo));
}

void LevelListMenu::BTNFreeRide() {
    LoadMainScene(LevelChoice::FreeRide());
}

void LevelListMenu::LoadMainScene(const LevelChoice& choice) {
    auto load = StartLevelAsync(eng::Engine::Current(), choice);
    if (!load) return;
    StartRoutine(IELoadScene(std::move(load)));
}

eng::Routine LevelListMenu::IELoadScene(std::shared_ptr<eng::AsyncOperation> load) {
    if (auto* l = loading.Get()) l->SetActive(true);
    float fill = 0;
    auto show = [&] {
        if (fillImage) fillImage->SetFillAmount(fill);
        if (loadingPercent)
            loadingPercent->text =
                std::to_string(std::clamp(static_cast<int>(std::floor(fill * 100)), 0, 100)) + "%";
    };
    // The bar runs on frame time; the scene switches as soon as it is both full and ready.
    while (fill < 0.95f) {
        show();
        fill += eng::Time::unscaledDeltaTime() * _fillImageSpeed;
        co_await eng::NextFrame{};
    }
    fill = 1;
    show();
    co_await eng::EndOfFrame{};
    load->allowSceneActivation = true;
}
