#pragma once
#include <cstdint>
#include <map>

#include <SDL.h>

#include "engine/input/KeyCode.h"

namespace eng {
class Application;
class InputSystem;
}  // namespace eng

namespace app {

/// Translates SDL events into the engine's input and application notifications. Pointer
/// positions become pixels of the drawable with the origin at the bottom left.
class SdlInput {
public:
    SdlInput(eng::InputSystem& input, eng::Application& app) : input_(input), app_(app) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// The window's size in screen points and its drawable size in pixels (they differ on
    /// high-density displays).
    void SetWindowSize(int windowW, int windowH, int drawableW, int drawableH);
    void Handle(const SDL_Event& event);
    /// Reads the open game controller into the input system; call once per frame.
    void PollGamepad();

    static eng::KeyCode Translate(SDL_Keycode key);

private:
    int FingerId(SDL_FingerID finger, bool allocate);
    void Window(const SDL_WindowEvent& e);

    eng::InputSystem& input_;
    eng::Application& app_;
    float scaleX_ = 1, scaleY_ = 1;
    int drawableH_ = 1, drawableW_ = 1;
    std::map<SDL_FingerID, int> fingers_;
    SDL_GameController* pad_ = nullptr;
};

}  // namespace app
