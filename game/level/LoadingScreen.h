#pragma once

namespace eng {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace eng

/// The full-screen loading screen both the menu and the gameplay scenes show in front of a scene
/// load: a title, a fill bar and its percentage. It starts hidden.
struct LoadingScreen {
    eng::GameObject* screen = nullptr;
    eng::Image* bar = nullptr;
    eng::Text* percent = nullptr;
};
LoadingScreen BuildLoadingScreen(eng::Scene& scene);
