#pragma once

namespace eng {
class SceneManager;
}

namespace app {

/// Registers every demo scene the executable can start with --scene.
void RegisterDemos(eng::SceneManager& scenes);

}  // namespace app
