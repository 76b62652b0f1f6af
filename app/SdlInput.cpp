/*
 * Feeds SDL events to the engine: keys, text, pointer and touches are queued in the input system,
 * while quit, focus and visibility go to the application. Handle takes one event at a time and
 * relies on the scale from the latest SetWindowSize, so the size has to be set before events are
 * handled. The game controller works differently: events only open and close it, and PollGamepad
 * reads its whole state.
 */
#include "app/SdlInput.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace app {

using eng::KeyCode;

SdlInput::~SdlInput() {
    if (pad_) SDL_GameControllerClose(pad_);
}

KeyCode SdlInput::Translate(SDL_Keycode key) {
    // The three range mappings add an offset to the first code, so SDLK_c becomes KeyCode::A + 2.
    // They hold only while KeyCode keeps its letters, digits and function keys consecutive and in
    // SDL's order.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        // Android's back button arrives as AC_BACK; the game treats it as Escape.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            // Handle drops None, so a key missing from this table never reaches the input system.
            return KeyCode::None;
    }
}

void SdlInput::SetWindowSize(int windowW, int windowH, int drawableW, int drawableH) {
    // Sizes are raised to at least 1, so a window reported as 0 wide or high cannot cause a
    // division by zero.
    drawableW_ = std::max(1, drawableW);
    drawableH_ = std::max(1, drawableH);
    scaleX_ = static_cast<float>(drawableW_) / static_cast<float>(std::max(1, windowW));
    scaleY_ = static_cast<float>(drawableH_) / static_cast<float>(std::max(1, windowH));
    input_.SetScreenSize(eng::Vec2(drawableW_, drawableH_));
}

// Maps SDL's finger ids, which can be arbitrary large numbers, to small touch ids. A finger
// already known keeps its id; an unknown one gets an id only if allocate is set, otherwise -2,
// which the caller discards.
int SdlInput::FingerId(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -2;
    // Smallest id not in use, the way phones number touches.
    int id = 0;
    // With ids 0 and 1 down, lifting 0 frees it and the next finger gets 0 again, while the other
    // finger stays 1.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[finger] = id;
    return id;
}

void SdlInput::Window(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            app_.NotifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            app_.NotifyFocus(false);
            break;
        // Out of sight is the desktop's background: the game stops as a phone's would. Losing
        // focus alone does not stop it (a phone's notification shade does not either).
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            app_.NotifyPause(true);
            break;
        // A minimized window can return either restored or maximized, so both end the pause.
        // Showing a window also lands here, even if no pause came before.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            app_.NotifyPause(false);
            break;
        default:
            break;
    }
}

void SdlInput::Handle(const SDL_Event& e) {
    // Mouse positions are in window points from the top left. With a 1280x720 window on a
    // 2560x1440 drawable, (100, 50) becomes (200, 1340).
    auto pixels = [&](float x, float y) {
        return eng::Vec2(x * scaleX_, static_cast<float>(drawableH_) - y * scaleY_);
    };
    switch (e.type) {
        case SDL_QUIT:
            app_.Quit();
            break;
        case SDL_WINDOWEVENT:
            Window(e.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;  // held keys stay held; no extra presses
            if (KeyCode k = Translate(e.key.keysym.sym); k != KeyCode::None)
                input_.QueueKey(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            input_.QueueText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
            input_.QueueMouseMove(
                pixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as an imitation mouse; letting those through would count
            // each tap twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // The position is queued ahead of the button, so the press or release applies where it
            // happened even if no motion event came first.
            input_.QueueMouseMove(
                pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (e.button.button == SDL_BUTTON_LEFT)
                input_.QueueMouseButton(eng::MouseButton::Left, down);
            if (e.button.button == SDL_BUTTON_RIGHT)
                input_.QueueMouseButton(eng::MouseButton::Right, down);
            if (e.button.button == SDL_BUTTON_MIDDLE)
                input_.QueueMouseButton(eng::MouseButton::Middle, down);
            break;
        }
        case SDL_MOUSEWHEEL:
            // The precise values keep the fractions that trackpads and smooth wheels report.
            input_.QueueScroll(eng::Vec2(e.wheel.preciseX, e.wheel.preciseY));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 of the window, top-left origin.
            const eng::Vec2 p(e.tfinger.x * static_cast<float>(drawableW_),
                              (1.0f - e.tfinger.y) * static_cast<float>(drawableH_));
            // Only a finger going down may claim an id. Motion or release of a finger whose start
            // was not seen gives -2 and is ignored.
            const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            input_.QueueTouch(id, p, e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP);
            // The id is released after the final touch is queued, since that event still needs it.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // The first controller opened is the one used; others are ignored while it is open. If
            // opening fails, pad_ stays null and the next added device is tried.
            if (!pad_) {
                pad_ = SDL_GameControllerOpen(e.cdevice.which);
                if (pad_) eng::log::Info("game controller: {}", SDL_GameControllerName(pad_));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // For a removal, which is an instance id, whereas for an addition it is a device
            // index. Comparing instance ids keeps the open controller when a different one is
            // unplugged.
            if (pad_ &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                // PollGamepad does nothing without a controller, so the last state must be cleared
                // here or a held trigger would stay pressed.
                input_.SetGamepad(eng::GamepadState{});
            }
            break;
        default:
            break;
    }
}

void SdlInput::PollGamepad() {
    if (!pad_) return;
    auto axis = [&](SDL_GameControllerAxis a) {
        // SDL axes run from -32768 to 32767, so the lowest value divides to slightly below -1 and
        // is clamped. No dead zone is applied here.
        return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad_, a)) / 32767.0f, -1.0f,
                          1.0f);
    };
    eng::GamepadState s;
    s.connected = true;
    s.leftX = axis(SDL_CONTROLLER_AXIS_LEFTX);
    s.leftY = -axis(SDL_CONTROLLER_AXIS_LEFTY);  // up is positive in the game
    s.rightX = axis(SDL_CONTROLLER_AXIS_RIGHTX);
    s.rightY = -axis(SDL_CONTROLLER_AXIS_RIGHTY);
    s.leftTrigger = std::max(0.0f, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    s.rightTrigger = std::max(0.0f, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    // Buttons are stored at SDL's own button numbers, bounded by both the array and SDL's count.
    for (int b = 0; b < static_cast<int>(s.buttons.size()) && b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        s.buttons[static_cast<size_t>(b)] =
            SDL_GameControllerGetButton(pad_, static_cast<SDL_GameControllerButton>(b)) != 0;
    input_.SetGamepad(s);
}

}  // namespace app
