/*
 * Decides at start-up whether to ask for a birth year or go straight to the main menu. Buttons and
 * keys share the same step and confirm methods, which move three consecutive years and redraw
 * them. Both ways end in LoadMainMenu, where _asyncOperation marks a load in progress and blocks
 * further input while a routine fills the bar.
 */
#include "game/menu/DOBManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/platform/Analytics.h"

void DOBManager::Start() {
    if (auto* l = loading.Get()) l->SetActive(false);
    // A missing entry reads as 0 and so counts as the first launch; BTNNext stores 1 once an
    // answer is given.
    _isGameLoadedForFirstTime = eng::PlayerPrefs::GetInt(keys::FirstTime, 0) < 1;
    if (!_isGameLoadedForFirstTime) {
        LoadMainMenu();
        return;
    }
    eng::log::Info("Game Launched for the first time");
    if (auto* d = _dobSection.Get()) d->SetActive(true);
    _currentYear = eng::Engine::Current().application().LocalYear();
    // With a device year of 2024 and a difference of 15, the picker opens on 2009, between 2008
    // and 2010.
    _currentYearIndex = _currentYear - _startingDifference;
    _prevYearIndex = _currentYearIndex - 1;
    _nextYearIndex = _currentYearIndex + 1;
    Redraw();
}

void DOBManager::Update() {
    if (!_dobSection || !_dobSection->activeInHierarchy() || _asyncOperation) return;
    // Step does not check limits itself, so the arrow keys must respect the buttons' interactable
    // state.
    auto pressed = [](eng::Button* b) { return b && b->IsInteractable(); };
    if (eng::Input::GetKeyDown(eng::KeyCode::RightArrow) && pressed(_nextButton.Get()))
        BTNNextYear();
    if (eng::Input::GetKeyDown(eng::KeyCode::LeftArrow) && pressed(_prevButton.Get()))
        BTNPrevYear();
    if (eng::Input::GetKeyDown(eng::KeyCode::Return)) BTNNext();
}

void DOBManager::BTNNextYear() {
    Step(+1);
}

void DOBManager::BTNPrevYear() {
    Step(-1);
}

void DOBManager::Step(int by) {
    _currentYearIndex += by;
    _prevYearIndex += by;
    _nextYearIndex += by;
    Redraw();
}

void DOBManager::Redraw() {
    if (auto* t = _prevYearText.Get()) t->text = std::to_string(_prevYearIndex);
    if (auto* t = _currentYearText.Get()) t->text = std::to_string(_currentYearIndex);
    if (auto* t = _nextYearText.Get()) t->text = std::to_string(_nextYearIndex);
    ApplyLimits();
}

// At a middle year of 1991 the previous one is 1990 and the left button goes off, so 1991 is the
// earliest answer. The right button goes off when the next year equals the current one, so the
// latest answer is last year.
void DOBManager::ApplyLimits() {
    if (auto* b = _prevButton.Get()) b->interactable = _prevYearIndex > kYearsAfter;
    if (auto* b = _nextButton.Get()) b->interactable = _nextYearIndex < _currentYear;
}

void DOBManager::BTNNext() {
    // One answer per launch: a second press while the menu loads reports nothing more.
    if (_asyncOperation) return;
    Analytics::LogEvent("User_Date_Of_Birth_is_", _currentYearIndex);
    if (auto* d = _dobSection.Get()) d->SetActive(false);
    LoadMainMenu();
    eng::PlayerPrefs::SetInt(keys::FirstTime, 1);
}

void DOBManager::LoadMainMenu() {
    if (_asyncOperation) return;
    if (auto* d = _dobSection.Get()) d->SetActive(false);
    _asyncOperation = eng::Engine::Current().scenes().LoadSceneAsync("MainMenu");
    // Without an operation the routine must not start, because it dereferences the pointer.
    if (!_asyncOperation) return;
    // Held back before the routine starts, so the scene cannot switch until the routine allows it.
    _asyncOperation->allowSceneActivation = false;
    StartRoutine(IELoadMainMenu());
}

eng::Routine DOBManager::IELoadMainMenu() {
    if (auto* l = loading.Get()) l->SetActive(true);
    co_await eng::NextFrame{};
    if (auto* f = fillImage.Get()) f->SetFillAmount(0);
    // The bar runs half a unit ahead of the load: progress 0.25 shows as 0.75. From 0.9 the scene
    // may activate, and the wait for a frame lets the load advance between checks.
    while (!_asyncOperation->isDone) {
        if (auto* f = fillImage.Get()) f->SetFillAmount(_asyncOperation->progress + 0.5f);
        if (_asyncOperation->progress >= 0.9f) _asyncOperation->allowSceneActivation = true;
        co_await eng::NextFrame{};
    }
}
