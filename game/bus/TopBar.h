#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class TopButtonsManager;

/// The bus's top bar, right of the pause button: the front-door, rear-door and radio buttons
/// with the radio's notice, served by a `TopButtonsManager` ("Top Buttons Manager", with the
/// hiss's audio source) on the bus `root`, and the watcher that reports the brake and steering
/// presses to it. The manager is made even when the scene has no HUD (the buttons are not).
TopButtonsManager* BuildTopBar(eng::Scene& scene, eng::GameObject* root);
