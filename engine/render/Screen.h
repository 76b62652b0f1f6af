#pragma once
#include <functional>

namespace eng {

/// The game's view of the display: size in pixels, fullscreen, render scale and quality level.
/// The window (or offscreen target) reports its size here; headless runs keep the set size.
struct Screen {
    static int width();
    static int height();
    static bool fullScreen();
    /// Asks for a resolution; the window applies it when one exists. Headless it just records it.
    static void SetResolution(int width, int height, bool fullscreen);
    /// Called by the window when its drawable size changes.
    static void ReportSize(int width, int height);
    /// Fraction of the window size the 3D scene is rendered at (0.25..1); UI stays sharp.
    static float renderScale();
    static void SetRenderScale(float scale);
    /// 0 = lowest .. 2 = highest; the renderer reads it for shadows, fog and draw distance.
    static int qualityLevel();
    static void SetQualityLevel(int level);
    /// Hook the window installs so SetResolution reaches it.
    static void SetResolutionHandler(std::function<void(int, int, bool)> handler);
};

}  // namespace eng
