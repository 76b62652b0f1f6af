/*
 * Runs the level list, from a button press to the switch into the gameplay scene. A press on an
 * open level or on free ride goes through LoadMainScene, which starts a background load and hands
 * it to a routine that fills the bar and then lets the scene activate. A press on a locked level
 * only shows a timed notice. The stored unlock pointer decides which levels are open, and
 * loadingStarted_ keeps the back button from opening the quit question once a load is under way.
 */
#include "game/menu/LevelListMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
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
    if (auto* e = exitPanel.Get()) e->SetActive(false);
    if (auto* n = lockedNotice.Get()) n->SetActive(false);
    RefreshLocks();
}

void LevelListMenu::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) BTNBackButton();
}

void LevelListMenu::BTNBackButton() {
    if (loadingStarted_) return;  // on the way into a level
    if (auto* e = exitPanel.Get()) e->SetActive(!e->activeSelf());
}

void LevelListMenu::BTNExitYes() {
    eng::log::Info("quitting from the menu");
    eng::Engine::Current().application().Quit();
}

void LevelListMenu::BTNExitNo() {
    if (auto* e = exitPanel.Get()) e->SetActive(false);
}

bool LevelListMenu::IsUnlocked(int levelNo) const {
    // The stored value is the highest open index: 3 opens indices 0 to 3. With nothing stored it
    // is 0, so the first level is open from the beginning.
    return levelNo <= eng::PlayerPrefs::GetInt(keys::currentUnlockedLevel, 0);
}

void LevelListMenu::RefreshLocks() {
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        auto* b = levelButtons[i].Get();
        // An empty slot is skipped but still counts, since a button's position in the list is its
        // level number.
        if (!b) continue;
        const bool open = IsUnlocked(static_cast<int>(i));
        b->interactable = true;
        // Greyed as a disabled button is, yet still pressable so it can say what unlocks it.
        const float shade = open ? 1.0f : 0.62f;
        b->normalColor = {shade, shade, shade, 1};
        b->highlightedColor = {shade * 0.95f, shade * 0.95f, shade * 0.95f, 1};
        b->pressedColor = {shade * 0.8f, shade * 0.8f, shade * 0.8f, 1};
        if (eng::Transform* lock = b->transform()->Find("Lock"))
            lock->gameObject()->SetActive(!open);
    }
}

void LevelListMenu::BTNLevelSelect(int levelNo) {
    // The range is checked first because IsUnlocked would accept a negative number.
    if (levelNo < 0 || levelNo >= static_cast<int>(levelDataContainer->allLevels.size())) return;
    if (!IsUnlocked(levelNo)) {
        ShowLockedNotice(levelNo);
        return;
    }
    if (auto* ads = Adverts::Current()) ads->ShowInterstitialAd();
    LoadMainScene(LevelChoice::Career(levelNo));
}

void LevelListMenu::BTNFreeRide() {
    LoadMainScene(LevelChoice::FreeRide());
}

void LevelListMenu::ShowLockedNotice(int levelNo) {
    // Level levelNo (0-based) opens when the one before it, shown as number levelNo, is done.
    if (auto* t = lockedNoticeText.Get())
        t->text = "Finish level " + std::to_string(levelNo) + " to unlock";
    if (auto* n = lockedNotice.Get()) n->SetActive(true);
    // Each press takes a new number, so only the latest routine may hide the notice. With presses
    // at 0 and 1.5 seconds and a 2 second notice, the first routine wakes at 2, finds a newer
    // number and leaves; the second hides it at 3.5.
    StartRoutine(IEHideNotice(++noticeId_));
}

eng::Routine LevelListMenu::IEHideNotice(int shownFor) {
    co_await eng::WaitForSecondsRealtime{noticeSeconds};
    // A later press restarted the notice's time.
    if (shownFor != noticeId_) co_return;
    if (auto* n = lockedNotice.Get()) n->SetActive(false);
}

void LevelListMenu::LoadMainScene(const LevelChoice& choice) {
    auto load = StartLevelAsync(eng::Engine::Current(), choice);
    if (!load) return;
    // Set only once a load exists, so a refused choice leaves the back button working.
    loadingStarted_ = true;
    BTNExitNo();
    StartRoutine(IELoadScene(std::move(load)));
}

// The load is taken by value so that the coroutine keeps its own share of it across the waits.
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
        // The bar does not measure loading progress. At speed 2 it needs about half a second:
        // frames of 0.05 seconds add 0.1 each. Unscaled time keeps it moving whatever the time
        // scale is.
        fill += eng::Time::unscaledDeltaTime() * _fillImageSpeed;
        co_await eng::NextFrame{};
    }
    // The loop ends anywhere from 0.95 up, so the bar is set to exactly full.
    fill = 1;
    show();
    co_await eng::EndOfFrame{};
    // Held back until here, because activation may replace this scene and the bar with it.
    load->allowSceneActivation = true;
}
