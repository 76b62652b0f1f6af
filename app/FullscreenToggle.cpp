#include "app/FullscreenToggle.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Screen.h"

namespace app {

namespace {

bool DisplayBounds(SDL_Window* window, SDL_Rect& bounds) {
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) == 0)
        return true;
    eng::log::Warn("full screen: no display bounds: {}", SDL_GetError());
    return false;
}

/// A window manager that draws a frame round the window also takes the fullscreen request; a
/// bare X server (Xvfb, a kiosk) takes neither, and SDL would then believe in a size the
/// window never got.
bool Managed(SDL_Window* window) {
    int top = 0, left = 0, bottom = 0, right = 0;
    return SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
           (top || left || bottom || right);
}

}  // namespace

void FullscreenToggle::Toggle() {
    if (!fullscreen_) {
        SDL_GetWindowPosition(window_, &x_, &y_);
        SDL_GetWindowSize(window_, &width_, &height_);
        SDL_Rect display{};
        if (!DisplayBounds(window_, display)) return;
        fullscreen_ = true;
        if (Managed(window_)) {
            eng::Screen::SetResolution(display.w, display.h, true);
        } else {
            // Nobody to take the request: cover the display with a borderless window ourselves.
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
            borderless_ = true;
        }
        eng::log::Info("full screen at {}x{} (window was {}x{}{})", display.w, display.h, width_,
                       height_, borderless_ ? ", borderless by hand" : "");
        return;
    }
    fullscreen_ = false;
    if (borderless_)
        SDL_SetWindowBordered(window_, SDL_TRUE);
    else
        eng::Screen::SetResolution(width_, height_, false);
    borderless_ = false;
    SDL_SetWindowSize(window_, width_, height_);
    SDL_SetWindowPosition(window_, x_, y_);
    eng::log::Info("windowed at {}x{}", width_, height_);
}

void FitWindowToDisplay(SDL_Window* window) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) != 0)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const int maxW = usable.w - left - right, maxH = usable.h - top - bottom;
    if (w <= maxW && h <= maxH) return;
    // Keep the frame's shape: the UI is laid out for it.
    const float scale = std::min(static_cast<float>(maxW) / static_cast<float>(w),
                                 static_cast<float>(maxH) / static_cast<float>(h));
    SDL_SetWindowSize(window, std::max(320, static_cast<int>(w * scale)),
                      std::max(200, static_cast<int>(h * scale)));
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace app
