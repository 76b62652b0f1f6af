#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

/// The gameplay scene's sound hub: "AudioManager" with its effects source and the background
/// music (looping, quiet), the thunder clip the weather plays, and the bus's engine loop pitched by
/// its speed.
eng::GameObject* BuildSceneAudio(eng::Scene& scene);
