/*
 * Draws the route map from a stored unlock pointer. OpenCheck reads the pointer into lockedLevels
 * and opens the dots up to it, ClearMap takes down whatever is drawn, and then either PlayLatest
 * draws the newest open route at once or ShowRoute starts a coroutine that draws a chosen one in
 * steps. Both ways end in SetPlay, which gives the one shared play button its action. OpenCheck
 * has to run before PlayLatest, and ClearMap before a new route is drawn.
 */
#include "game/menu/LevelScreenManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/menu/MainMenu.h"

namespace {
// The selected route draws above the others.
// Just above the menu canvas and below its dialogs, the loading screen and the adverts.
constexpr int kSelectedOrder = 2, kOtherOrder = 1;
// The map's unlock-all opens the whole career of 20 levels.
constexpr int kLastCareerLevel = 19;
}  // namespace

void LevelScreenManager::Start() {
    started_ = true;
    OpenCheck();
    ClearMap();
    PlayLatest();
}

void LevelScreenManager::OnEnable() {
    // Coming back to the map after a level or a top-bar visit re-reads the progress.
    if (!started_) return;
    OpenCheck();
    ClearMap();
    PlayLatest();
}

void LevelScreenManager::PlayLatest() {
    // A pointer past the map falls back to the last dot: pointer 19 on 15 dots gives 14. An empty
    // map gives -1 and draws nothing.
    const int latest = std::min(lockedLevels, static_cast<int>(mapButtons.size()) - 1);
    if (latest < 0) return;
    MapButtons& m = mapButtons[static_cast<size_t>(latest)];
    if (auto* t = m.levelNo.Get()) t->text = std::to_string(latest + 1);
    for (auto& piece : m.dottedLine)
        if (auto* p = piece.Get()) p->SetActive(true);
    for (size_t i = 0; i < mapButtons.size(); ++i)
        if (auto* c = mapButtons[i].canvas.Get())
            c->sortingOrder = static_cast<int>(i) == latest ? kSelectedOrder : kOtherOrder;
    if (auto* r = m.routeButton.Get()) r->SetActive(true);
    SetPlay([this] { PlayLevel(lockedLevels); });
}

void LevelScreenManager::OpenCheck() {
    lockedLevels = std::max(0, eng::PlayerPrefs::GetInt(keys::currentUnlockedLevel, 0));
    // Both ends count: a stored 3 opens indices 0 to 3, four levels. Levels past the pointer are
    // left as they are, not locked again.
    for (int i = 0; i <= lockedLevels && i < static_cast<int>(mapButtons.size()); ++i) {
        MapButtons& m = mapButtons[static_cast<size_t>(i)];
        if (auto* b = m.bgImage.Get()) {
            b->sprite = _greenSprite;
            b->color = _greenColor;
        }
        if (auto* f = m.firstButton.Get()) f->interactable = true;
    }
}

void LevelScreenManager::ClearMap() {
    // The stop comes first: a routine left running would switch pieces back on after they are
    // hidden below.
    if (running_) StopRoutine(running_);
    running_ = {};
    for (size_t i = 0; i < mapButtons.size(); ++i) {
        MapButtons& m = mapButtons[i];
        if (auto* r = m.routeButton.Get()) r->SetActive(false);
        if (auto* t = m.bgLevelNumber.Get()) t->text = std::to_string(i + 1);
        for (auto& piece : m.dottedLine)
            if (auto* p = piece.Get()) p->SetActive(false);
    }
}

void LevelScreenManager::BTNRedDotPressed(int levelIndex) {
    ShowRoute(levelIndex, [this, levelIndex] { PlayLevel(levelIndex); });
}

void LevelScreenManager::ShowRoute(int levelIndex, std::function<void()> play) {
    // A bad index returns before ClearMap, so the drawn route stays, and the routine can index
    // mapButtons without a check.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(mapButtons.size())) return;
    ClearMap();
    for (size_t i = 0; i < mapButtons.size(); ++i)
        if (auto* c = mapButtons[i].canvas.Get())
            c->sortingOrder = static_cast<int>(i) == levelIndex ? kSelectedOrder : kOtherOrder;
    running_ = StartRoutine(IEAppearRouteButton(levelIndex, std::move(play)));
}

eng::Routine LevelScreenManager::IEAppearRouteButton(int levelIndex, std::function<void()> play) {
    // The play button stays hidden until SetPlay, so a press cannot start the previous route's
    // level during the drawing. With the default delays, six pieces take 6 x 0.5 + 0.3 = 3.3
    // seconds.
    if (auto* b = _playButton.Get()) b->gameObject()->SetActive(false);
    MapButtons& m = mapButtons[static_cast<size_t>(levelIndex)];
    if (auto* t = m.levelNo.Get()) t->text = std::to_string(levelIndex + 1);
    for (auto& piece : m.dottedLine) {
        if (auto* p = piece.Get()) p->SetActive(true);
        co_await eng::WaitForSecondsRealtime{_dotedLinedelay};
    }
    co_await eng::WaitForSecondsRealtime{_delay};
    if (auto* r = m.routeButton.Get()) {
        r->SetActive(true);
        if (auto* img = r->GetComponent<eng::Image>()) img->raycastTarget = false;
    }
    SetPlay(std::move(play));
    running_ = {};
}

void LevelScreenManager::SetPlay(std::function<void()> play) {
    eng::Button* b = _playButton.Get();
    if (!b) return;
    b->gameObject()->SetActive(true);
    // Without this, a press would also run the actions of routes shown earlier.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(play));
}

void LevelScreenManager::PlayLevel(int levelIndex) {
    if (mainMenu) {
        // The selection goes first, because LoadMainScene starts the choice that is current when
        // it runs.
        mainMenu->BTNLevelSelect(levelIndex);
        mainMenu->LoadMainScene();
    }
    if (auto* s = _levelSelectionScreen.Get()) s->SetActive(false);
}

void LevelScreenManager::UnlockAllLevels() {
    eng::PlayerPrefs::SetInt(keys::currentUnlockedLevel, kLastCareerLevel);
    OpenCheck();
}
