#pragma once
// Walks the main menu as a player does, through the UI driver: the start-up bar, the privacy
// question, play, career, a level on the grid and the level screen's play button.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Preferences.h"
#include "game/core/PrefKeys.h"
#include "game/level/GameManager.h"
#include "game/menu/MainMenu.h"
#include "tests/support/Harness.h"
#include "tests/support/UiDriver.h"

namespace test {

/// What a new process starts with: no start-up bar filled yet, no privacy question put.
inline void FreshMenuRun() {
    MainMenu::_startingLoadingDone = false;
    MainMenu::privacyAskedThisRun = false;
    GameManager::levelCompeleted = false;
}

inline bool Shown(Harness& h, std::string_view name) {
    return h.scene().Find(name) != nullptr;
}

/// Loads "MainMenu" and waits for the home screen; accepts the privacy policy when it is asked.
inline bool EnterMenu(Harness& h, UiDriver& ui) {
    if (!h.engine().scenes().LoadSceneNow("MainMenu")) return false;
    h.Step();
    if (!h.StepUntil([&] { return !Shown(h, "Starting Loading"); }, 5)) return false;
    h.Step();
    if (Shown(h, "Privacy Policy") && !ui.Tap("Accept Privacy Button")) return false;
    return Shown(h, "Career Screen");
}

/// From the home screen to the level screen: play, then career.
inline bool OpenLevels(Harness& h, UiDriver& ui) {
    return ui.Tap("Play Button") && ui.Tap("Career Button") && Shown(h, "Level Selection");
}

/// Picks level `index` (0-based) on the grid and presses play once its route is drawn.
inline bool PlayFromGrid(Harness& h, UiDriver& ui, int index) {
    if (!ui.Tap("Level Button " + std::to_string(index + 1))) return false;
    if (!h.StepUntil([&] { return Shown(h, "Play Level Button"); }, 10)) return false;
    return ui.Tap("Play Level Button");
}

/// The whole way from a fresh menu to level `index`'s gameplay scene starting to load.
inline bool StartFromMenu(Harness& h, UiDriver& ui, int index) {
    return EnterMenu(h, ui) && OpenLevels(h, ui) && PlayFromGrid(h, ui, index);
}

}  // namespace test
