/*
 * Works the game's menus by finding buttons by name and invoking their click handlers, with queued
 * Escape key presses to go back. One behaviour runs one of two coroutines: without a screenshot
 * folder it goes to a career level and calls back once that is running, with one it tours the
 * screens, saves pictures and quits. Both are chains of awaited steps built on Press, which gives
 * a button time to become usable. A button that never does costs the wait and a log line, and the
 * chain goes on.
 */
#include "app/demos/MenuPilot.h"

#include <cstdio>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "game/level/LevelsManager.h"
#include "game/menu/NewLevelSelection.h"

namespace app {

namespace {

// Looked up on each call, as the active scene changes while the coroutines wait.
eng::Scene& Active() {
    return eng::Engine::Current().scenes().activeScene();
}

// Null covers a missing object, one without a button and a button that cannot be pressed yet, so
// Press waits through all three alike.
eng::Button* ButtonNamed(const std::string& name) {
    eng::GameObject* go = Active().Find(name);
    auto* b = go ? go->GetComponent<eng::Button>() : nullptr;
    return b && b->IsInteractable() ? b : nullptr;
}

void Say(const std::string& line) {
    std::printf("menu: %s\n", line.c_str());
    std::fflush(stdout);
}

/// Waits (up to `seconds` of real time) for the named button, then presses it.
eng::Routine Press(std::string name, bool* pressed, float seconds = 10) {
    *pressed = false;
    // Adds up unscaled frame times, so the limit also runs while the game is paused. The button is
    // looked for before the first wait, so one that is ready is pressed at once.
    for (float waited = 0; waited < seconds; waited += eng::Time::unscaledDeltaTime()) {
        if (eng::Button* b = ButtonNamed(name)) {
            b->onClick.Invoke();
            *pressed = true;
            co_return;
        }
        co_await eng::NextFrame{};
    }
    Say("no button '" + name + "' to press");
}

class MenuPilot : public eng::Behaviour {
public:
    int level = 0;
    std::function<void()> started;
    std::string shotDir;

    // Reads shotDir, so it must not run before AddPilot has returned and the caller has set the
    // field.
    void Start() override { StartRoutine(shotDir.empty() ? PlayLevel() : Tour()); }

private:
    // The name is a reference kept across frames. It stays valid because callers await this in the
    // same expression that makes the string; the same goes for Tap.
    eng::Routine InScene(const std::string& name) {
        while (Active().name() != name) co_await eng::NextFrame{};
    }
    eng::Routine Settle(float seconds) { co_await eng::WaitForSecondsRealtime{seconds}; }
    eng::Routine Home() {
        co_await StartRoutine(InScene("MainMenu"));
        // The start-up bar fills first; the privacy question may follow it.
        while (Active().Find("Starting Loading")) co_await eng::NextFrame{};
        co_await eng::NextFrame{};
        bool ok = false;
        // Checked first, because Press would otherwise wait its full 10 s for a question that does
        // not come.
        if (Active().Find("Privacy Policy"))
            co_await StartRoutine(Press("Accept Privacy Button", &ok));
    }
    eng::Routine PlayLevel() {
        co_await StartRoutine(Home());
        bool ok = false;
        co_await StartRoutine(Press("Play Button", &ok));
        co_await StartRoutine(Press("Career Button", &ok));
        co_await eng::NextFrame{};
        auto* grid = Active().FindObjectOfType<NewLevelSelection>();
        // IsLocked takes the level counted from 0, but the button names count from 1: level 4 is
        // pressed as Level Button 5.
        if (grid && grid->IsLocked(level)) {
            Say("level " + std::to_string(level + 1) + " is locked: unlock all");
            co_await StartRoutine(Press("Unlock All Button", &ok));
        }
        co_await StartRoutine(Press("Level Button " + std::to_string(level + 1), &ok));
        co_await StartRoutine(Press("Play Level Button", &ok));
        Say("level " + std::to_string(level + 1) + " chosen on the grid");
        while (Active().name() == "MainMenu") co_await eng::NextFrame{};
        // The menu scene has only just been left, so this button gets 30 s instead of the usual
        // 10.
        co_await StartRoutine(Press("Start Button", &ok, 30));
        while (!(LevelsManager::ins && LevelsManager::ins->isActiveAndEnabled()))
            co_await eng::NextFrame{};
        if (started) started();
    }

    void Shot(const std::string& name) {
        eng::Renderer* r = eng::Renderer::Current();
        if (!r || !r->hasGL()) return;
        r->RenderNow();
        if (r->SaveScreenshot(shotDir + "/" + name)) Say("screenshot " + shotDir + "/" + name);
    }
    /// A full-screen advert over the menu is closed with its own close button, as a player does.
    eng::Routine CloseAdverts() {
        // Closing one advert may bring up another, so it looks again after each press, three times
        // at most.
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* close =
                eng::Engine::Current().scenes().persistentScene().Find("Test Advert Close Button");
            auto* b = close ? close->GetComponent<eng::Button>() : nullptr;
            if (!b) co_return;
            b->onClick.Invoke();
            co_await StartRoutine(Settle(0.3f));
        }
    }
    // Adverts are closed before the picture is taken, so that none covers the screen it is meant
    // to show.
    eng::Routine Tap(const std::string& name, const std::string& shot = {}, float settle = 0.6f) {
        bool ok = false;
        co_await StartRoutine(Press(name, &ok));
        co_await StartRoutine(Settle(settle));
        co_await StartRoutine(CloseAdverts());
        if (!shot.empty()) Shot(shot);
    }
    eng::Routine Escape() {
        // Down and up are queued a frame apart, so that the game can see the key held for a frame.
        eng::Engine::Current().GetSystem<eng::InputSystem>()->QueueKey(eng::KeyCode::Escape, true);
        co_await eng::NextFrame{};
        eng::Engine::Current().GetSystem<eng::InputSystem>()->QueueKey(eng::KeyCode::Escape, false);
        co_await StartRoutine(Settle(0.5f));
        co_await StartRoutine(CloseAdverts());
    }
    eng::Routine Tour() {
        co_await StartRoutine(InScene("Startup"));
        co_await StartRoutine(Settle(0.5f));
        Shot("startup-age.png");
        co_await StartRoutine(Tap("Confirm Year Button"));
        co_await StartRoutine(InScene("MainMenu"));
        co_await StartRoutine(Settle(0.6f));
        Shot("menu-starting.png");
        while (Active().Find("Starting Loading")) co_await eng::NextFrame{};
        co_await StartRoutine(Settle(0.5f));
        Shot("menu-privacy.png");
        co_await StartRoutine(Tap("Accept Privacy Button", "menu-home.png"));
        co_await StartRoutine(Tap("Drivers Button", "menu-drivers.png"));
        co_await StartRoutine(Tap("Drivers Button"));
        co_await StartRoutine(Tap("Map Button", "menu-map.png", 3));
        co_await StartRoutine(Tap("Map Button"));
        co_await StartRoutine(Tap("Company Button", "menu-company.png"));
        co_await StartRoutine(Tap("Company Panel Close Button"));
        co_await StartRoutine(Tap("Settings Button", "menu-settings.png"));
        co_await StartRoutine(Tap("Settings Close Button"));
        co_await StartRoutine(Tap("Garage Button", "menu-garage.png"));
        co_await StartRoutine(Escape());
        Shot("menu-mode.png");
        co_await StartRoutine(Tap("Career Button", "menu-levels.png", 3));
        co_await StartRoutine(Escape());
        co_await StartRoutine(Escape());
        co_await StartRoutine(Escape());
        Shot("menu-exit.png");
        co_await StartRoutine(Tap("Exit No Button"));
        co_await StartRoutine(Tap("Play Button"));
        co_await StartRoutine(Tap("Career Button"));
        // A short settle, to catch the loading screen before the next scene replaces it.
        co_await StartRoutine(Tap("Play Level Button", "menu-loading.png", 0.15f));
        eng::Engine::Current().application().Quit();
    }
};

MenuPilot* AddPilot(eng::Engine& engine) {
    eng::GameObject* go = engine.scenes().persistentScene().CreateObject("Menu Pilot");
    return go->AddComponent<MenuPilot>();
}

}  // namespace

void StartLevelThroughMenu(eng::Engine& engine, int level, std::function<void()> started) {
    MenuPilot* p = AddPilot(engine);
    p->level = level;
    p->started = std::move(started);
}

// An empty dir would make Start choose PlayLevel with level 0 instead of the tour.
void StartMenuTour(eng::Engine& engine, std::string dir) {
    AddPilot(engine)->shotDir = std::move(dir);
}

}  // namespace app
