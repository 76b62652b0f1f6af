#pragma once
#include <memory>
#include <string>

namespace eng {

/// A GL 3.3 core context (or, offscreen, an OpenGL ES 3.0 one, the API a phone offers): either
/// an SDL2 window or EGL on Mesa's surfaceless platform (no display needed). Created and owned
/// by the Renderer.
class GlContext {
public:
    virtual ~GlContext() = default;
    /// True when EGL offers a surfaceless device at all (tests skip GL checks only without one).
    static bool OffscreenDeviceExists();
    /// EGL surfaceless, desktop GL 3.3 core or with `es` OpenGL ES 3.0; nullptr (with a log
    /// line) when no EGL device or no such context exists.
    static std::unique_ptr<GlContext> CreateOffscreen(bool es = false);
    /// A resizable SDL2 window; nullptr (with a log line) when no display or GL exists.
    static std::unique_ptr<GlContext> CreateWindowed(const std::string& title, int width,
                                                     int height, bool vsync);

    virtual void MakeCurrent() = 0;
    /// Shows the default framebuffer (windows only).
    virtual void Present() {}
    /// Drawable size in pixels; offscreen contexts have none and report 0.
    virtual void DrawableSize(int& width, int& height) const {
        width = 0;
        height = 0;
    }
    /// Applies a requested window size and fullscreen state (windows only).
    virtual void SetWindowMode(int /*width*/, int /*height*/, bool /*fullscreen*/) {}
    /// The SDL_Window, for the event loop; nullptr offscreen.
    virtual void* nativeWindow() const { return nullptr; }
    uint32_t serial() const { return serial_; }

protected:
    uint32_t serial_ = 0;
};

}  // namespace eng
