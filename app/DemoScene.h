#pragma once

namespace eng {
class SceneManager;
}

namespace app {

/// Registers the small demo scene "Demo": a few spinning objects and a clock that logs once a
/// second.
void RegisterDemoScene(eng::SceneManager& scenes);

}  // namespace app
