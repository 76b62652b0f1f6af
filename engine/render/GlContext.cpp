#include "engine/render/GlContext.h"

#include <SDL.h>
#include <epoxy/egl.h>

#include "engine/log/Log.h"
#include "engine/render/detail/Gl.h"

// In an AddressSanitizer build the sanitizer follows each thread's dynamic TLS blocks through
// its hook on __tls_get_addr, and the leak checker scans them at exit. The GL driver's LLVM
// (loaded at run time) leaves that record of the main thread holding an impossible range (from
// about 0x1500 to 0x18'0000'2600, LSAN_OPTIONS=verbosity=1 shows it as "DTLS 13"), and the
// checker's tracer crashes reading it; the more shaders the driver compiled, the likelier.
// Without the hook the leak check still covers the heap, the stacks and static TLS.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace eng {

namespace {

class EglContext final : public GlContext {
public:
    EglContext(EGLDisplay display, EGLContext context, bool es)
        : display_(display), context_(context), es_(es) {
        serial_ = gl::NextSerial();
    }
    ~EglContext() override {
        // Releasing unbinds the context of the thread's bound API: name ours.
        if (es_) eglBindAPI(EGL_OPENGL_ES_API);
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (es_) eglBindAPI(EGL_OPENGL_API);
        eglDestroyContext(display_, context_);
        // The display stays initialised: EGL displays are shared per process, and terminating
        // it would kill the contexts of any other renderer alive at the same time.
        if (gl::CurrentSerial() == serial_) gl::SetCurrentSerial(0);
    }
    void MakeCurrent() override {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        gl::SetCurrentSerial(serial_);
    }

private:
    EGLDisplay display_;
    EGLContext context_;
    bool es_;
};

class SdlContext final : public GlContext {
public:
    SdlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {
        serial_ = gl::NextSerial();
    }
    // Tears down in reverse order of creation: context, window, then the video subsystem. SDL
    // counts subsystem users, so the quit balances the SDL_InitSubSystem in CreateWindowed.
    ~SdlContext() override {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (gl::CurrentSerial() == serial_) gl::SetCurrentSerial(0);
    }
    void MakeCurrent() override {
        SDL_GL_MakeCurrent(window_, context_);
        gl::SetCurrentSerial(serial_);
    }
    void Present() override { SDL_GL_SwapWindow(window_); }
    void DrawableSize(int& width, int& height) const override {
        SDL_GL_GetDrawableSize(window_, &width, &height);
    }
    // Desktop fullscreen keeps the display's own mode, so width and height count only when
    // windowed. Fullscreen is left first, so that the new size applies to the normal window.
    void SetWindowMode(int width, int height, bool fullscreen) override {
        SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!fullscreen) SDL_SetWindowSize(window_, width, height);
    }
    void* nativeWindow() const override { return window_; }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

// epoxy reports the version as 10 * major + minor, so 3.3 is 33 and 4.6 is 46. It asks the current
// context, which is why both factories call MakeCurrent before this.
bool HasGl33() {
    return epoxy_gl_version() >= 33;
}

}  // namespace

// Tests the client extensions first, since the EXT entry point can only be resolved when they are
// present. It stops before creating a context, so true does not promise that CreateOffscreen
// succeeds.
bool GlContext::OffscreenDeviceExists() {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base") ||
        !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        return false;
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    return display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor);
}

std::unique_ptr<GlContext> GlContext::CreateOffscreen(bool es) {
    // eglGetPlatformDisplay (EGL 1.5) makes epoxy abort before any display exists; the EXT entry
    // point is resolved from the client extension string and works.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base") ||
        !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        log::Warn("offscreen rendering unavailable: EGL has no surfaceless platform");
        return nullptr;
    }
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        log::Warn("offscreen rendering unavailable: no EGL device");
        return nullptr;
    }
    const char* api = es ? "OpenGL ES 3.0" : "GL 3.3 core";
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        log::Warn("offscreen rendering unavailable: EGL cannot bind {}", api);
        return nullptr;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                    es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0)
        config = nullptr;
    const EGLint desktopAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                EGL_NONE};
    EGLContext context =
        eglCreateContext(display, config, EGL_NO_CONTEXT, es ? esAttribs : desktopAttribs);
    // The API stays bound per thread: put it back, so a later desktop context is desktop.
    if (es) eglBindAPI(EGL_OPENGL_API);
    if (context == EGL_NO_CONTEXT) {
        log::Warn("offscreen rendering unavailable: no {} context (EGL error 0x{:x})", api,
                  eglGetError());
        return nullptr;
    }
    auto result = std::make_unique<EglContext>(display, context, es);
    result->MakeCurrent();
    const bool recent = es ? !epoxy_is_desktop_gl() && epoxy_gl_version() >= 30 : HasGl33();
    if (!recent) {
        log::Warn("offscreen rendering unavailable: GL {} is older than {}", epoxy_gl_version(),
                  api);
        return nullptr;
    }
    log::Info("offscreen GL: {} / {}", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return result;
}

std::unique_ptr<GlContext> GlContext::CreateWindowed(const std::string& title, int width,
                                                     int height, bool vsync) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Warn("no window: {}", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        log::Warn("no window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // No wrapper owns the window yet, so this path undoes the window and the subsystem by hand.
    if (!context) {
        log::Warn("no GL 3.3 context for the window: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto result = std::make_unique<SdlContext>(window, context);
    // The swap interval applies to the current context, so this has to come before it is set.
    result->MakeCurrent();
    // Some servers (Xvfb) refuse a swap interval; that only costs tearing, so it is not an error.
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0)
        log::Info("swap interval {} refused: {}", vsync ? 1 : 0, SDL_GetError());
    if (!HasGl33()) {
        log::Warn("no window: GL {} is older than 3.3", epoxy_gl_version());
        return nullptr;
    }
    log::Info("window GL: {} / {}", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return result;
}

}  // namespace eng
