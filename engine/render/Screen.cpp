/*
 * Keeps one display state for the whole process, built on first use with 1920x1080 defaults.
 * Resolution requests go out through the installed handler, and sizes come back through
 * ReportSize, the one place that stores them; with no handler a request is reported straight back.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace eng {

namespace {
struct State {
    int width = 1920;
    int height = 1080;
    bool fullscreen = false;
    float renderScale = 1.0f;
    int quality = 2;
    std::function<void(int, int, bool)> handler;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
bool Screen::fullScreen() {
    return S().fullscreen;
}

void Screen::SetResolution(int width, int height, bool fullscreen) {
    // Stored at once, whereas with a handler width and height keep their old values until
    // ReportSize runs.
    S().fullscreen = fullscreen;
    if (S().handler)
        S().handler(width, height, fullscreen);
    else
        ReportSize(width, height);
}

void Screen::ReportSize(int width, int height) {
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}

float Screen::renderScale() {
    return S().renderScale;
}
void Screen::SetRenderScale(float scale) {
    S().renderScale = std::clamp(scale, 0.25f, 1.0f);
}
int Screen::qualityLevel() {
    return S().quality;
}
void Screen::SetQualityLevel(int level) {
    S().quality = std::clamp(level, 0, 2);
}
void Screen::SetResolutionHandler(std::function<void(int, int, bool)> handler) {
    S().handler = std::move(handler);
}

}  // namespace eng
