#pragma once

namespace eng {
class SceneManager;
class Scene;
}  // namespace eng

namespace app {

/// Registers the scene "UiDemo": a settings-style panel showing every themed UI control.
void RegisterUiDemo(eng::SceneManager& scenes);
/// Builds the demo's objects into `scene` (tests use it directly).
void BuildUiDemo(eng::Scene& scene);

}  // namespace app
