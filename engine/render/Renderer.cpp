#include "engine/render/Renderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>

#include "engine/log/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ScenePass.h"
#include "engine/render/Screen.h"
#include "engine/render/Shaders.h"
#include "engine/render/Visibility.h"
#include "engine/render/detail/Gl.h"

namespace eng {

namespace {

Renderer* current = nullptr;

// llvmpipe allocates and frees megabytes of bin memory at every flush. With glibc's defaults
// each such block is a fresh mmap whose pages fault in again, which cost the main thread about
// 10 ms a frame in the city benchmark; serving big blocks from the heap, and not trimming it,
// keeps those pages mapped.
void KeepLargeBlocksInTheHeap() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // glibc's largest allowed value
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

bool WantsEs(RenderSettings::Api api) {
    if (api != RenderSettings::Api::Default) return api == RenderSettings::Api::Es;
    const char* chosen = std::getenv("CITYBUS_GL");
    return chosen && std::string(chosen) == "es";
}

// The scene's size at the render scale.
int Scaled(int size, float scale) {
    return std::max(1, static_cast<int>(static_cast<float>(size) * scale + 0.5f));
}

}  // namespace

// Frame targets: the scene renders into `scene` (multisampled, for smoothing, or at the render
// scale), which is resolved into `frame` (the final image at full size); overlays draw onto
// `frame`, read-back reads it, and a window gets it blitted to its back buffer.
//
// Edges are smoothed at the top quality: with 4x multisampling on a GPU, and with a cheap
// post-process (FXAA) on a CPU rasteriser, where multisampling would cost three times the frame.
// Opaque triangles a CPU rasteriser is handed at a time (see ScenePass::DrawOpaque); in the city
// benchmark 4,000 to 24,000 all gained, 12,000 the most.
constexpr long kSoftwareFlushTriangles = 12000;

struct Renderer::Gpu {
    ScenePass scene;
    ShaderProgram edgeMarks{"fxaa edges", shaders::kFullScreenVertex, shaders::kFxaaMarkFragment};
    ShaderProgram smoothing{"fxaa", shaders::kFullScreenVertex, shaders::kFxaaFragment};
    bool software = false;
    unsigned frameFbo = 0, frameColor = 0, frameDepth = 0;
    int frameW = 0, frameH = 0;
    unsigned sceneFbo = 0, sceneColor = 0, sceneDepth = 0, sceneTexture = 0;
    int sceneW = 0, sceneH = 0, sceneSamples = -1;
    bool sceneFxaa = false;
    unsigned emptyVao = 0;

    Gpu() {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string renderer = name ? name : "";
        software = renderer.find("llvmpipe") != std::string::npos ||
                   renderer.find("softpipe") != std::string::npos ||
                   renderer.find("swrast") != std::string::npos;
        if (software) {
            KeepLargeBlocksInTheHeap();
            scene.SetFlushEvery(kSoftwareFlushTriangles);
        }
        glGenVertexArrays(1, &emptyVao);
    }
    ~Gpu() {
        DeleteFrame();
        DeleteScene();
        glDeleteVertexArrays(1, &emptyVao);
    }
    bool valid() const { return scene.valid() && edgeMarks.valid() && smoothing.valid(); }
    void DeleteFrame() {
        if (frameFbo) glDeleteFramebuffers(1, &frameFbo);
        if (frameColor) glDeleteRenderbuffers(1, &frameColor);
        if (frameDepth) glDeleteRenderbuffers(1, &frameDepth);
        frameFbo = frameColor = frameDepth = 0;
    }
    void DeleteScene() {
        if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
        if (sceneColor) glDeleteRenderbuffers(1, &sceneColor);
        if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
        if (sceneTexture) glDeleteTextures(1, &sceneTexture);
        sceneFbo = sceneColor = sceneDepth = sceneTexture = 0;
    }
    // Colour goes to a renderbuffer, or to `texture` when one is asked for (post-processing).
    static void MakeTarget(unsigned& fbo, unsigned& color, unsigned& depth, unsigned* texture,
                           int w, int h, int samples) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (texture) {
            glGenTextures(1, texture);
            glBindTexture(GL_TEXTURE_2D, *texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindTexture(GL_TEXTURE_2D, 0);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, *texture,
                                   0);
        } else {
            glGenRenderbuffers(1, &color);
            glBindRenderbuffer(GL_RENDERBUFFER, color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        }
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            log::Error("frame target {}x{} ({} samples) is incomplete", w, h, samples);
    }
    void Ensure(int w, int h, int sceneWidth, int sceneHeight, bool smooth) {
        if (w != frameW || h != frameH || !frameFbo) {
            DeleteFrame();
            MakeTarget(frameFbo, frameColor, frameDepth, nullptr, w, h, 0);
            frameW = w;
            frameH = h;
        }
        const bool fullScale = sceneWidth == w && sceneHeight == h;
        // Smoothing at full scale only: a reduced render scale is for devices short of power.
        const bool fxaa = smooth && fullScale && software;
        const int samples = smooth && fullScale && !software ? 4 : 0;
        if (!fxaa && samples == 0 && fullScale) {
            DeleteScene();  // render straight into the frame
            sceneW = sceneWidth;
            sceneH = sceneHeight;
            sceneSamples = 0;
            sceneFxaa = false;
            return;
        }
        if (sceneWidth != sceneW || sceneHeight != sceneH || samples != sceneSamples ||
            fxaa != sceneFxaa || !sceneFbo) {
            DeleteScene();
            MakeTarget(sceneFbo, sceneColor, sceneDepth, fxaa ? &sceneTexture : nullptr, sceneWidth,
                       sceneHeight, samples);
            sceneW = sceneWidth;
            sceneH = sceneHeight;
            sceneSamples = samples;
            sceneFxaa = fxaa;
        }
    }
    // FXAA from the scene texture into the frame: the marking pass copies every pixel and sets
    // the frame's depth (free until the overlays, which draw without depth) to mark edge pixels,
    // and the smoothing pass runs where the depth test finds a mark. Copy and marks in one pass:
    // a separate copy and depth clear cost as much again on a CPU rasteriser.
    void Smooth() {
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
        glViewport(0, 0, frameW, frameH);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneTexture);
        glBindVertexArray(emptyVao);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        edgeMarks.Use();
        edgeMarks.Set("uTex", 0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // The same triangle again, at depth 0.5: it passes where a mark set that depth and
        // fails where the marking pass wrote 0.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        smoothing.Use();
        smoothing.Set("uTex", 0);
        smoothing.Set("uTexel",
                      Vec2(1.0f / static_cast<float>(sceneW), 1.0f / static_cast<float>(sceneH)));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        glDisable(GL_DEPTH_TEST);
    }
    unsigned SceneTarget() const { return sceneFbo ? sceneFbo : frameFbo; }
    void Resolve() {
        if (!sceneFbo) return;
        if (sceneFxaa) {
            Smooth();
            return;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo);
        // A multisampled source needs equal sizes; a scaled one is stretched with filtering.
        glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, frameW, frameH, GL_COLOR_BUFFER_BIT,
                          sceneW == frameW && sceneH == frameH ? GL_NEAREST : GL_LINEAR);
    }
};

Renderer::Renderer(RenderSettings settings)
    : mode_(settings.mode),
      width_(std::max(1, settings.width)),
      height_(std::max(1, settings.height)),
      visibility_(std::make_unique<VisibilityPass>()) {
    if (mode_ == RenderSettings::Mode::Windowed) {
        context_ = GlContext::CreateWindowed(settings.title, width_, height_, settings.vsync);
        if (!context_) {
            log::Warn("no window could be opened; rendering offscreen instead");
            mode_ = RenderSettings::Mode::Offscreen;
        }
    }
    if (mode_ == RenderSettings::Mode::Offscreen)
        context_ = GlContext::CreateOffscreen(WantsEs(settings.api));
    if (context_) {
        gpu_ = std::make_unique<Gpu>();
        if (!gpu_->valid()) {
            log::Error("renderer shaders failed to build; running without GL");
            gpu_.reset();
            context_.reset();
        }
    }
    if (mode_ != RenderSettings::Mode::Headless) {
        if (context_) context_->DrawableSize(width_, height_);
        if (width_ <= 0 || height_ <= 0) {
            width_ = std::max(1, settings.width);
            height_ = std::max(1, settings.height);
        }
        Screen::ReportSize(width_, height_);
        Screen::SetResolutionHandler(
            [this](int w, int h, bool fullscreen) { ApplyResolution(w, h, fullscreen); });
    }
    previous_ = current;
    current = this;
}

Renderer::~Renderer() {
    if (mode_ != RenderSettings::Mode::Headless) Screen::SetResolutionHandler(nullptr);
    if (context_) context_->MakeCurrent();
    gpu_.reset();
    context_.reset();
    if (current == this) current = previous_;
}

Renderer* Renderer::Current() {
    return current;
}
bool Renderer::hasGL() const {
    return gpu_ != nullptr;
}
bool Renderer::isGlEs() const {
    if (!gpu_) return false;
    context_->MakeCurrent();
    return !epoxy_is_desktop_gl();
}
void* Renderer::nativeWindow() const {
    return context_ ? context_->nativeWindow() : nullptr;
}

void Renderer::ApplyResolution(int width, int height, bool fullscreen) {
    if (context_ && context_->nativeWindow()) {
        context_->SetWindowMode(width, height, fullscreen);
        return;  // the new drawable size is read at the next frame
    }
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    Screen::ReportSize(width_, height_);
}

int Renderer::AddOverlay(int order, std::function<void(int, int)> draw) {
    const int id = nextOverlayId_++;
    Overlay overlay{id, order, std::move(draw)};
    // Stable: equal orders keep the order they were added in.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const Overlay& e) { return o < e.order; });
    overlays_.insert(at, std::move(overlay));
    return id;
}

void Renderer::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void Renderer::FrameEnd() {
    Render(true);
}

void Renderer::SceneLoaded() {
    for (const MeshRenderer* r : RenderWorld::Get().renderers.Items())
        if (r->mesh && r->material) r->worldBounds();
}
void Renderer::RenderNow() {
    Render(false);
}

void Renderer::Render(bool advance) {
    Engine* engine = Engine::TryCurrent();
    const float dt = advance && engine ? engine->time().deltaTime : 0.0f;
    // Dynamic drawables advance even without GL, so particle state is the same headless.
    const std::vector<MeshRenderer*> live = RenderWorld::Get().renderers.Items();
    for (MeshRenderer* r : live) r->PrepareFrame(dt);

    if (gpu_ && !BeginGlFrame()) return;  // minimised: no frame, nothing seen changes
    // Headless the cameras still look at the screen size the game was given.
    const float scale = Screen::renderScale();
    const int sceneW = Scaled(gpu_ ? width_ : Screen::width(), scale);
    const int sceneH = Scaled(gpu_ ? height_ : Screen::height(), scale);
    visibility_->Cull(sceneW, sceneH);
    if (gpu_) {
        DrawGlFrame(sceneW, sceneH);
    } else {
        stats_ = FrameStats{};
        stats_.visibleRenderers = visibility_->visibleCount();
    }
    visibility_->SendMessages();
}

bool Renderer::BeginGlFrame() {
    context_->MakeCurrent();
    int w = width_, h = height_;
    if (context_->nativeWindow()) {
        context_->DrawableSize(w, h);
        if (w > 0 && h > 0 && (w != width_ || h != height_)) {
            width_ = w;
            height_ = h;
            Screen::ReportSize(w, h);
        }
    }
    return width_ > 0 && height_ > 0;
}

void Renderer::DrawGlFrame(int sceneW, int sceneH) {
    gpu_->Ensure(width_, height_, sceneW, sceneH, Screen::qualityLevel() >= 2);
    stats_ = gpu_->scene.Render(*visibility_, gpu_->SceneTarget(), sceneW, sceneH);
    gpu_->Resolve();

    glBindFramebuffer(GL_FRAMEBUFFER, gpu_->frameFbo);
    for (size_t i = 0; i < overlays_.size(); ++i) {
        glViewport(0, 0, width_, height_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBlendEquation(GL_FUNC_ADD);
        // A copy: an overlay may add or remove overlays while it draws.
        auto draw = overlays_[i].draw;
        if (draw) draw(width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu_->frameFbo);
    }
    glDisable(GL_BLEND);
    if (context_->nativeWindow()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->frameFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        context_->Present();
    }
    gl::CheckErrors("Renderer::Render");
    haveFrame_ = true;
}

std::vector<uint8_t> Renderer::ReadPixels() const {
    if (!gpu_ || !haveFrame_) return {};
    context_->MakeCurrent();
    const int w = gpu_->frameW, h = gpu_->frameH;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->frameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::vector<uint8_t> out(bottomUp.size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(h - 1 - y) * row, row,
                    out.data() + static_cast<size_t>(y) * row);
    return out;
}

bool Renderer::SaveScreenshot(const std::string& pngPath) const {
    std::vector<uint8_t> pixels = ReadPixels();
    // The screen is opaque whatever alpha the frame holds.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    if (pixels.empty()) {
        log::Error("no screenshot written to '{}': there is no rendered frame", pngPath);
        return false;
    }
    const int w = gpu_->frameW, h = gpu_->frameH;
    // Encoded in memory, then written with every step checked: stb's own file writer ignores
    // a failed flush, so a full disk would pass for a written screenshot.
    std::vector<uint8_t> png;
    const auto append = [](void* to, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(to)->insert(
            static_cast<std::vector<uint8_t>*>(to)->end(), bytes, bytes + size);
    };
    bool written = stbi_write_png_to_func(append, &png, w, h, 4, pixels.data(), w * 4) != 0;
    if (std::FILE* file = written ? std::fopen(pngPath.c_str(), "wb") : nullptr) {
        written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
        written = std::fclose(file) == 0 && written;
    } else {
        written = false;
    }
    if (!written) {
        log::Error("cannot write screenshot '{}'", pngPath);
        return false;
    }
    log::Info("screenshot {}x{} written to '{}'", w, h, pngPath);
    return true;
}

}  // namespace eng
