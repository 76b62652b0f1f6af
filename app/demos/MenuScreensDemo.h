#pragma once

namespace eng {
class SceneManager;
}

namespace app {

/// "Garage", "Drivers" and "CompanyProfile": each of the menu's three company screens alone on
/// a canvas with the balance, started with --scene.
void RegisterMenuScreensDemo(eng::SceneManager& scenes);

}  // namespace app
