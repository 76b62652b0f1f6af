#pragma once
// The builders of the main menu's screens. BuildMainMenu puts the whole menu into a scene; the
// others are its parts, each filling in the fields of the behaviours it wires.

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng
class MainMenu;
class UINewButtons;

/// The whole "MainMenu" scene: home screen with its top bar, mode selection, level selection
/// with the route map and grid, settings, placeholders for the garage, drivers and company
/// screens, the exit and privacy dialogs, the start-up bar and the loading screen.
void BuildMainMenu(eng::Scene& scene);

/// The home screen (title, top bar, the career area with play, rate-us and 10x coins).
void BuildHomeScreen(eng::Scene& scene, eng::Transform* canvas, MainMenu& menu, UINewButtons& bar);
/// Career or free ride, after the home screen's play button.
void BuildModeSelection(eng::Scene& scene, eng::Transform* canvas, MainMenu& menu);
/// The level screen: the route map beside the level grid, with the play and unlock-all buttons.
void BuildLevelScreen(eng::Scene& scene, eng::Transform* canvas, MainMenu& menu);
/// The top bar's route map panel under the bar: the map alone with its play button.
eng::GameObject* BuildMapPanel(eng::Scene& scene, eng::Transform* parent, MainMenu& menu);
/// The settings panel under its parent container.
void BuildSettingsPanel(eng::Scene& scene, eng::Transform* canvas, MainMenu& menu,
                        UINewButtons& bar);
/// The exit question, the privacy panel and the start-up loading screen, on their own canvas.
void BuildMenuDialogs(eng::Scene& scene, MainMenu& menu);
