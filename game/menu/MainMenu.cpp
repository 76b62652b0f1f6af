/*
 * Switches the menu's screens on and off and carries the player from a choice to a gameplay scene.
 * Start picks the opening screen, and Update drives the start-up bar, the back key and Enter. A
 * level or free ride choice goes through ChooseLevel, which returns the scene name; LoadMainScene
 * then starts the asynchronous load, and IELoadScene runs the bar and releases the switch. Once a
 * load has started, loadStarted blocks back, Enter and further loads. The start-up and privacy
 * flags are static, so they outlive the menu object.
 */
#include "game/menu/MainMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelChoice.h"
#include "game/core/LevelDataContainer.h"
#include "game/core/PrefKeys.h"
#include "game/level/GameManager.h"
#include "game/level/StartLevel.h"
#include "game/menu/UINewButtons.h"
#include "game/platform/Adverts.h"
#include "game/platform/Analytics.h"

bool MainMenu::_startingLoadingDone = false;
bool MainMenu::privacyAskedThisRun = false;

namespace {
void Show(eng::Ref<eng::GameObject>& go, bool on) {
    if (auto* g = go.Get()) g->SetActive(on);
}
// A screen that is switched on under a hidden parent counts as not shown.
bool Shown(const eng::Ref<eng::GameObject>& go) {
    const auto* g = go.Get();
    return g && g->activeInHierarchy();
}
std::string Percent(float fill) {
    // Rounds down, so 0.949 reads 94% and 100% appears only from a full 1.
    return std::to_string(std::clamp(static_cast<int>(std::floor(fill * 100)), 0, 100)) + "%";
}
}  // namespace

void MainMenu::Awake() {
    if (!levelDataContainer) levelDataContainer = &eng::DataAssets::Get<LevelDataContainer>();
}

void MainMenu::Start() {
    eng::AudioListener::volume = 1;
    // After a completed level the menu opens on level selection; any other entry opens on the home
    // screen.
    if (GameManager::levelCompeleted) {
        Show(careerScreen, false);
        Show(loading, false);
        Show(garage, false);
        Show(levelSelection, true);
    } else {
        Show(levelSelection, false);
        Show(loading, false);
        Show(garage, false);
        Show(new_Mode_Selection, false);
        Show(careerScreen, true);
        if (!_startingLoadingDone) Show(modeSelect, true);
    }
    // On the first entry StartingBarFilled makes this call instead, once the bar is full.
    if (_startingLoadingDone && garageEntry) garageEntry();
    Show(exitPanel, false);
    Show(settingsPanelParent, true);
    if (auto* c = canvas.Get()) c->sortingOrder = 0;
    eng::Time::SetTimeScale(1);
    BTNHideRecBanner();
}

void MainMenu::Update() {
    if (!_startingLoadingDone) {
        // With no bar image the fill counts as 1, so the start-up ends on the first update instead
        // of never.
        const float fill = startingFillImage ? startingFillImage->fillAmount() : 1;
        if (auto* t = startingLoadingPercent.Get()) t->text = Percent(fill);
        if (fill >= 1) StartingBarFilled();
    }
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) BTNBackButton();
    if (eng::Input::GetKeyDown(eng::KeyCode::Return)) BTNEnter();
}

void MainMenu::BTNEnter() {
    if (loadStarted() || Shown(modeSelect)) return;
    for (auto& a : enterActions) {
        if (!Shown(a.screen)) continue;
        if (auto* b = a.button.Get(); b && b->IsInteractable()) b->onClick.Invoke();
        // The first shown screen ends the search even if its button is unset or disabled, so Enter
        // cannot reach a screen listed after it.
        return;
    }
}

void MainMenu::StartingBarFilled() {
    // Update stops calling this once the flag is set, so the steps below run once per process.
    _startingLoadingDone = true;
    Show(modeSelect, false);
    Show(careerScreen, true);
    AskPrivacyOnce();
    if (garageEntry) garageEntry();
    BTNHideRecBanner();
}

void MainMenu::AskPrivacyOnce() {
    if (privacyAskedThisRun) return;
    privacyAskedThisRun = true;
    // A stored 0, also the default, shows the question; accepting stores 1, so later runs hide it.
    Show(privacyPolicy, eng::PlayerPrefs::GetInt(keys::PrivacyPolicyStatus, 0) == 0);
}

void MainMenu::AfterDownloadingIsCompeleted() {
    Show(homeScreen, false);
    AskPrivacyOnce();
}

void MainMenu::BTNAcceptPrivacyPolicy() {
    eng::PlayerPrefs::SetInt(keys::PrivacyPolicyStatus, 1);
    Show(privacyPolicy, false);
}

void MainMenu::OpenLink(const std::string& link) {
    // The application refuses anything but an http or https link, and never hands it to a shell.
    eng::Engine::Current().application().OpenURL(link);
}

// Each press takes one step: the first matching branch wins, so the order of the tests is the
// order in which layers close.
void MainMenu::BTNBackButton() {
    if (loadStarted()) return;  // on the way into a level
    const bool cleanCareerScreen = !Shown(garage) && !Shown(levelSelection);
    eng::log::Info("cleanCarrerScreen = {}", cleanCareerScreen ? "True" : "False");
    UINewButtons* bar = topBar.Get();
    if (Shown(exitPanel)) {
        Show(exitPanel, false);
        BTNHideRecBanner();  // it came with the question
    } else if (Shown(garage)) {
        Show(garage, false);
        Show(new_modeSelection, true);
    } else if (Shown(new_modeSelection)) {
        Show(careerScreen, true);
        Show(new_modeSelection, false);
    } else if (Shown(levelSelection)) {
        Show(levelSelection, false);
        Show(new_modeSelection, true);
    } else if (Shown(settingsPanel)) {
        Show(settingsPanel, false);
    } else if (bar && bar->CloseOpenPanel()) {
        // A drivers or company panel over the home screen closes before the exit question.
    } else if (cleanCareerScreen && Shown(careerScreen)) {
        Show(exitPanel, true);
        BTNShowRecBanner();
    }
    // Runs after whichever branch was taken, so the bar can follow the panels changed here.
    if (bar) bar->SyncWithPanels();
}

void MainMenu::BTNLevelSelect(int levelNo) {
    if (!levelDataContainer || levelNo < 0 ||
        levelNo >= static_cast<int>(levelDataContainer->allLevels.size())) {
        eng::log::Warn("no career level {}", levelNo);
        return;
    }
    // Comes after the range check, so a refused level shows no advert and leaves loadScene
    // unchanged.
    BTNShowInterstialAd();
    loadScene = ChooseLevel(*levelDataContainer, LevelChoice::Career(levelNo));
}

void MainMenu::BTNFreeRide() {
    if (levelDataContainer) loadScene = ChooseLevel(*levelDataContainer, LevelChoice::FreeRide());
}

void MainMenu::BTNStartLevelLoading() {
    if (loadStarted()) return;
    // The switch happens at the end of the frame, so the menu is never torn down under its own
    // button. A name no scene has ("you" before any choice) loads nothing.
    switched_ = eng::Engine::Current().scenes().LoadScene(loadScene);
}

void MainMenu::LoadMainScene() {
    if (loadStarted() || !levelDataContainer) return;
    // The chosen play's own environment (free ride its own), never the first level's.
    LevelChoice choice = CurrentLevelChoice(*levelDataContainer);
    choice.intro = true;  // a player's start: the level's intro plays
    _asyncOperation = StartLevelAsync(eng::Engine::Current(), choice);
    // A load that did not start leaves the menu as it was, with loadStarted still false, so the
    // player can press again.
    if (!_asyncOperation) return;
    loadScene = ChooseLevel(*levelDataContainer, choice);
    Show(exitPanel, false);
    BTNHideRecBanner();  // nothing of the menu's stays over the level
    StartRoutine(IELoadScene());
}

// At speed 2 with 0.125 second frames, successive calls show 0, 25, 50 and 75%, and the fifth gets
// 1.0 and reports full.
LoadingBarFrame LoadingBarStep(float fill, float frameTime, float speed) {
    LoadingBarFrame f;
    if (!(fill < 0.95f)) {  // also the end for a fill that is not a number
        f.full = true;
        f.shownFill = f.nextFill = 1;
        f.label = "100%";
        return f;
    }
    f.shownFill = std::clamp(fill, 0.0f, 1.0f);
    f.label = Percent(fill);
    // A negative frame time counts as 0, so it cannot pull the bar back.
    f.nextFill = fill + std::max(0.0f, frameTime) * speed;
    return f;
}

eng::Routine MainMenu::IELoadScene() {
    Show(loading, true);
    float fill = 0;
    // The bar runs on frame time; the scene switches as soon as it is both full and ready.
    for (;;) {
        const LoadingBarFrame f =
            LoadingBarStep(fill, eng::Time::unscaledDeltaTime(), _fillImageSpeed);
        if (auto* i = fillImage.Get()) i->SetFillAmount(f.shownFill);
        if (auto* t = loadingPercentAge.Get()) t->text = f.label;
        if (f.full) break;
        fill = f.nextFill;
        co_await eng::NextFrame{};
    }
    // Lets the frame that shows 100% finish before the switch is released.
    co_await eng::EndOfFrame{};
    // Relies on the operation that LoadMainScene checked before starting this routine.
    _asyncOperation->allowSceneActivation = true;
}

void MainMenu::BTNExitYes() {
    eng::log::Info("quitting from the menu");
    eng::Engine::Current().application().Quit();
}

void MainMenu::BTNExitNo() {
    Show(exitPanel, false);
    BTNHideRecBanner();
}

void MainMenu::BTNRateUS() {
    Analytics::LogEvent("Rate_Us_Pressed");
}

// Without a current adverts object the advert calls do nothing, so the menu works without them.
void MainMenu::BTNHideRecBanner() {
    if (auto* ads = Adverts::Current()) ads->HideRecBanner();
}

void MainMenu::BTNShowRecBanner() {
    if (auto* ads = Adverts::Current()) ads->ShowRecBanner();
}

void MainMenu::BTNShowInterstialAd() {
    if (auto* ads = Adverts::Current()) ads->ShowInterstitialAd();
}

void MainMenu::BTN10xCoins() {
    if (auto* ads = Adverts::Current()) {
        ads->SetRewardedAdType(RewardAdType::MultiplyCoins);
        ads->ShowRewardedAD();
    }
}
