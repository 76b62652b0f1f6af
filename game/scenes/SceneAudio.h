#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

/// The gameplay scene's sound hub: "AudioManager" with its effects source and the background
/// music (looping, quiet), and the thunder clip the weather plays.
eng::GameObject* BuildSceneAudio(eng::Scene& scene);
