#pragma once

struct SDL_Window;

namespace app {

/// F11: a borderless window over the whole display, and back to the window as it was. The
/// window's size and place are kept on the way in, since the display's size is all the renderer
/// knows while fullscreen.
class FullscreenToggle {
public:
    explicit FullscreenToggle(SDL_Window* window) : window_(window) {}
    void Toggle();
    bool fullscreen() const { return fullscreen_; }

private:
    SDL_Window* window_;
    bool fullscreen_ = false;
    bool borderless_ = false;  // covering the display by hand
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

/// Shrinks a new window that does not fit the display's usable area (a 1280×800 window on a
/// 1280×800 screen leaves no room for the panels and title bar) and centres it.
void FitWindowToDisplay(SDL_Window* window);

}  // namespace app
