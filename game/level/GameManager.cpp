#include "game/level/GameManager.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/core/CashManager.h"
#include "game/core/LevelDataContainer.h"
#include "game/core/PrefKeys.h"
#include "game/level/LevelRewards.h"
#include "game/level/LevelsManager.h"
#include "game/level/TicketScreen.h"
#include "game/platform/Adverts.h"
#include "game/platform/Analytics.h"
#include "game/road/FuelManager.h"
#include "game/road/HealthManager.h"

GameManager* GameManager::ins = nullptr;
bool GameManager::levelCompeleted = false;

namespace {
void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (auto* g = go.Get()) g->SetActive(shown);
}
}  // namespace

void GameManager::Awake() {
    ins = this;
    if (!levelDataContainer) levelDataContainer = &eng::DataAssets::Get<LevelDataContainer>();
}

void GameManager::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void GameManager::Start() {
    eng::AudioListener::volume = 1;
    if (auto* ads = Adverts::Current()) ads->LoadBanner();
    SetShown(loading, false);
    eng::Time::SetTimeScale(1);
    const int level = levelDataContainer->selectedLevel;
    const bool freeRide = levelDataContainer->gameMode == GameMode::FreeRide;
    eng::GameObject* levelTextObject = levelText ? levelText->gameObject() : nullptr;
    if (freeRide) {
        Analytics::LogEvent("Playing_Free_Ride_Mode");
        SetShown(levels, false);
        SetShown(timer, false);
        SetShown(pathRenderer, false);
        // The level pill names the mode instead of a level number.
        if (levelTextObject) levelTextObject->SetActive(true);
        if (levelText) levelText->text = "FREE RIDE";
    } else {
        Analytics::LogEvent("Playing_Career_Mode_Levelno_", level);
        SetShown(pathRenderer, true);
        SetShown(levels, true);
        if (levelTextObject) levelTextObject->SetActive(true);
        if (levelText) levelText->text = "Level No: " + std::to_string(level + 1);
    }
    if (cashText) cashText->text = rewards::PlainCashText(CashManager::Balance());
    ShowOnly(1);
    levelCompeleted = false;
    currentLevel = level;
    SetShown(settings, true);
}

void GameManager::Update() {
    // Developer shortcut kept in every build: J completes the level.
    if (eng::Input::GetKeyDown(eng::KeyCode::J)) LevelCompeleted();
    BackKey();
}

bool GameManager::paused() const {
    return Canvas[0] && Canvas[0]->activeSelf();
}

bool GameManager::CanPause() const {
    // Only from the HUD, where the pause button is: not over the start screen, the complete or
    // failed screen, or while the loading bar runs.
    const eng::GameObject* hud = Canvas[1].Get();
    if (!hud || !hud->activeInHierarchy() || paused()) return false;
    for (const auto* screen : {Canvas[2].Get(), Canvas[3].Get(), loading.Get()})
        if (screen && screen->activeInHierarchy()) return false;
    const auto* start = eng::FindObjectOfType<TicketScreen>();
    return !(start && start->ticketSellingCanvas &&
             start->ticketSellingCanvas->activeInHierarchy());
}

void GameManager::BackKey() {
    // Escape (the phone's back button) pauses a level in play and resumes it from the pause panel.
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
    if (loading && loading->activeInHierarchy()) return;  // already leaving the level
    if (paused())
        BTNResume();
    else if (CanPause())
        BTNPause();
}

void GameManager::ShowOnly(int screen) {
    for (int i = 0; i < 4; ++i) SetShown(Canvas[static_cast<size_t>(i)], i == screen);
}

void GameManager::LevelCompeleted() {
    Analytics::LogEvent("Level_Compeleted_", currentLevel);
    if (auto* ads = Adverts::Current()) {
        ads->ShowInterstitialAd();
        ads->ShowRecBanner();
    }
    eng::AudioListener::volume = 0;
    SetShown(allGamePlayCanvas, false);
    eng::Time::SetTimeScale(0);
    SetShown(Canvas[2], true);
    MoveUnlockPointer();
    StartRoutine(IERewardSequence());
    // The reward sequence credits the reward before its first wait: the unlock and the reward
    // reach the disk together now, so a crash on the complete screen loses neither.
    eng::PlayerPrefs::Save();
    if (auto* next = nextLevelButton.Get())
        next->interactable = currentLevel < levelDataContainer->LastLevelIndex();
}

void GameManager::MoveUnlockPointer() {
    // Free ride plays no level of the career, whatever index the menu left selected, so the
    // shortcut that completes it must not open the next career level.
    if (levelDataContainer->gameMode == GameMode::FreeRide) return;
    const int pointer = eng::PlayerPrefs::GetInt(keys::currentUnlockedLevel, 0);
    const int next = rewards::NextUnlockPointer(
        pointer, currentLevel, levelDataContainer->FakeLevel, levelDataContainer->LastLevelIndex());
    if (next != pointer) eng::PlayerPrefs::SetInt(keys::currentUnlockedLevel, next);
}

float GameManager::HealthPercent() const {
    // No health logic in the scene (it was opened without one): the bus is unhurt.
    const auto* health = eng::FindObjectOfType<HealthManager>();
    return health ? health->HealthPercentAge() : 100.0f;
}

eng::Routine GameManager::IERewardSequence() {
    for (auto& s : stars)
        if (s) s->SetEnabled(false);
    for (auto& row : rewardTextsHolder) SetShown(row, false);
    for (auto& b : levelCompeleteBtns)
        if (b) b->gameObject()->SetActive(false);
    auto show = [this](int i) {
        if (auto* t = rewardTexts[static_cast<size_t>(i)].Get())
            t->text = std::to_string(levelCompRewards[static_cast<size_t>(i)]);
    };

    levelCompRewards[0] = rewards::kCompletionReward;
    show(0);

    const int h = static_cast<int>(std::trunc(HealthPercent()));
    levelCompRewards[1] = rewards::HealthBonus(HealthPercent());
    eng::log::Info("Health Bonous = {}", levelCompRewards[1]);
    if (levelCompRewards[1] >= 250) ++starsToShow;
    Analytics::LogEvent("Health_Remaining_For_LevelNo_" + std::to_string(currentLevel) + " = " +
                        std::to_string(h));
    show(1);

    const int t = LevelsManager::totalSecondsElapsed;
    levelCompRewards[2] = rewards::TimeBonus(t);
    if (t < 240) ++starsToShow;
    Analytics::LogEvent("Total_Time_For_LevelNo_" + std::to_string(currentLevel) + " in_seconds_" +
                        std::to_string(t / 60));
    show(2);

    levelCompRewards[3] = levelCompRewards[0] + levelCompRewards[1] + levelCompRewards[2];
    if (CashManager::ins)
        CashManager::ins->AddCash(levelCompRewards[3]);
    else  // the ledger is missing: the reward is still the player's
        eng::PlayerPrefs::SetInt(keys::totalCash, CashManager::Balance() + levelCompRewards[3]);
    Analytics::LogEvent("Total_Reward_Earned_By_User_", levelCompRewards[3]);
    show(3);

    for (size_t i = 0; i < rewardTextsHolder.size(); ++i) {
        if (auto* a = anim.Get()) a->Play(std::to_string(i));
        SetShown(rewardTextsHolder[i], true);
        co_await eng::WaitForSecondsRealtime{2};
        if (i < shiners.size() && shiners[i]) shiners[i]->SetEnabled(false);
    }
    for (auto& b : levelCompeleteBtns)
        if (b) b->gameObject()->SetActive(true);
    for (int i = 0; i <= starsToShow && i < static_cast<int>(stars.size()); ++i)
        if (auto* s = stars[static_cast<size_t>(i)].Get()) s->SetEnabled(true);
}

void GameManager::LevelFailed() {
    eng::Time::SetTimeScale(0);
    SetShown(Canvas[3], true);
}

void GameManager::BTNPause() {
    eng::AudioListener::volume = 0;
    SetShown(Canvas[0], true);
    SetShown(Canvas[1], false);
    eng::Time::SetTimeScale(0);
    if (auto* ads = Adverts::Current()) {
        ads->ShowInterstitialAd();
        ads->ShowRecBanner();
    }
    Analytics::LogEvent("Game_Paused");
    if (CashManager::ins && CashManager::ins->cashText && cashText)
        cashText->text = CashManager::ins->cashText->text;
}

void GameManager::BTNResume() {
    // A bus standing with a dry tank stays silent until its refill.
    eng::AudioListener::volume = FuelManager::SoundVolumeInPlay();
    if (auto* ads = Adverts::Current()) ads->HideRecBanner();
    SetShown(Canvas[0], false);
    SetShown(Canvas[1], true);
    eng::Time::SetTimeScale(1);
    Analytics::LogEvent("Game_Resumed");
}

void GameManager::BTNRestart() {
    if (auto* ads = Adverts::Current()) ads->HideRecBanner();
    Analytics::LogEvent("Restart_Button_Pressed");
    LeaveWithLoading(
        eng::Engine::Current().scenes().LoadSceneAsync(gameObject()->scene()->buildIndex()));
}

void GameManager::BTNMainMenu() {
    if (auto* ads = Adverts::Current()) ads->HideRecBanner();
    levelCompeleted = false;
    LeaveWithLoading(eng::Engine::Current().scenes().LoadSceneAsync("MainMenu"));
}

void GameManager::BTNLoadNextLevel() {
    if (auto* ads = Adverts::Current()) ads->HideRecBanner();
    levelCompeleted = true;
    LeaveWithLoading(eng::Engine::Current().scenes().LoadSceneAsync("MainMenu"));
}

void GameManager::BTNNextLevel() {
    levelCompeleted = true;
    eng::Engine::Current().scenes().LoadScene("MainMenu");
}

void GameManager::LeaveWithLoading(std::shared_ptr<eng::AsyncOperation> load) {
    if (!load) return;  // the scene is not registered; the log says which
    load->allowSceneActivation = false;
    StartRoutine(IELoading(std::move(load)));
}

eng::Routine GameManager::IELoading(std::shared_ptr<eng::AsyncOperation> load) {
    SetShown(loading, true);
    if (fillImage) fillImage->SetFillAmount(0);
    if (loadingPercentAge) loadingPercentAge->text = "0%";
    // Frame by frame, whatever the time scale: the complete and pause screens leave at 0.
    while (!load->isDone) {
        const float fill = rewards::LoadingFill(load->progress);
        if (fillImage) fillImage->SetFillAmount(fill);
        if (loadingPercentAge) loadingPercentAge->text = rewards::LoadingPercent(fill);
        if (load->progress >= 0.9f) load->allowSceneActivation = true;
        co_await eng::NextFrame{};
    }
}

void GameManager::BTNShowCanvas(eng::GameObject* canvas) {
    if (canvas) canvas->SetActive(true);
}

void GameManager::BTNFakeImageButtonDown(eng::Image* image) {
    if (image) image->color = _pressedColor;
}

void GameManager::BTNFakeImageButtonUp(eng::Image* image) {
    if (image) image->color = eng::Vec4(1, 1, 1, 1);
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) Analytics::LogEvent("Game_Minimized");
}

void GameManager::OnApplicationFocus(bool focused) {
    // A window left for another one stops the level with its pause panel, so the timer does not
    // run on while the player is elsewhere.
    if (!focused && CanPause()) BTNPause();
}

void GameManager::OnApplicationQuit() {
    Analytics::LogEvent("Game_Exited");
}

void GameManager::DisableBusSeats() {
    if (BusSpecificStuff* body = BusSpecificStuff::Ins) {
        body->DisableAllSeats();
        body->ResetWheelRotation();
    }
}
