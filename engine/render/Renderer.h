#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class GlContext;
class VisibilityPass;

/// How the renderer runs: no GL at all, GL without a display (EGL surfaceless), or a window.
struct RenderSettings {
    enum class Mode { Headless, Offscreen, Windowed };
    Mode mode = Mode::Headless;
    int width = 1280;
    int height = 720;
    /// The window's title, the application's to choose (unused offscreen).
    std::string title;
    bool vsync = true;
    /// Which GL an offscreen run asks EGL for. Default: desktop GL 3.3 core, or OpenGL ES 3.0
    /// (what a phone runs) when the environment variable CITYBUS_GL is "es", so a whole run or
    /// test suite can be checked on the ES context.
    enum class Api { Default, Desktop, Es };
    Api api = Api::Default;
};

/// What the last frame cost.
struct FrameStats {
    int drawCalls = 0;
    long triangles = 0;
    int visibleRenderers = 0;
    int cameras = 0;
};

/// The rendering system. At FrameEnd it culls the live renderers against every enabled camera,
/// renders those cameras by depth order (cameras with a render texture first), draws the
/// overlays, shows the frame (window) or keeps it for read-back (offscreen), then sends the
/// visibility messages. Headless it draws nothing but still advances dynamic drawables
/// (particles) and culls, so the visibility messages are the same in every mode.
class Renderer : public EngineSystem {
public:
    /// Creates the GL context for the mode; when that fails it logs and runs without GL (a
    /// window that cannot open falls back to offscreen first).
    explicit Renderer(RenderSettings settings);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The running engine's renderer, or nullptr.
    static Renderer* Current();

    /// False when no GL context exists (headless, or creation failed): callers skip drawing.
    bool hasGL() const;
    RenderSettings::Mode mode() const { return mode_; }
    /// True when drawing on an OpenGL ES context.
    bool isGlEs() const;
    /// Frame size in pixels (the window's drawable, or the offscreen size).
    int width() const { return width_; }
    int height() const { return height_; }

    /// Adds a draw callback run after all cameras, in ascending `order` (ties: oldest first),
    /// onto the frame's final target with the GL context current, viewport = the full frame,
    /// depth test off, face culling off, and straight-alpha blending on
    /// (src * srcAlpha + dst * (1 - srcAlpha); alpha channel: src + dst * (1 - srcAlpha)).
    /// Not called without GL. Returns an id for RemoveOverlay.
    int AddOverlay(int order, std::function<void(int width, int height)> draw);
    void RemoveOverlay(int id);

    /// RGBA of the last rendered frame, top row first (width * height * 4 bytes); empty without
    /// GL or before the first frame.
    std::vector<uint8_t> ReadPixels() const;
    /// Writes the last frame as a PNG; false (with a log line) without a frame or on I/O error.
    bool SaveScreenshot(const std::string& pngPath) const;

    /// Renders a frame now, outside the frame loop (tools and tests that change a setting and
    /// want a picture without advancing time).
    void RenderNow();
    const FrameStats& stats() const { return stats_; }
    /// The SDL_Window in windowed mode (for the event loop), else nullptr.
    void* nativeWindow() const;

    void FrameEnd() override;
    /// Works out where every loaded renderer sits, as part of the load: the first frame's
    /// culling then only looks at what the level's start moved.
    void SceneLoaded() override;

private:
    struct Gpu;
    void Render(bool advance);
    /// Makes the context current and follows the window's size; false while minimised.
    bool BeginGlFrame();
    void DrawGlFrame(int sceneW, int sceneH);
    void ApplyResolution(int width, int height, bool fullscreen);

    RenderSettings::Mode mode_;
    int width_;
    int height_;
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<Gpu> gpu_;
    std::unique_ptr<VisibilityPass> visibility_;
    struct Overlay {
        int id;
        int order;
        std::function<void(int, int)> draw;
    };
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    bool haveFrame_ = false;
    FrameStats stats_;
    Renderer* previous_ = nullptr;
};

}  // namespace eng
