/*
 * Sets the GL state that overlays need: scissor, blending, clearing and a temporary render target.
 * Each function does nothing while the current context serial is 0. TargetScope saves the draw
 * framebuffer and viewport when it opens and puts them back when it ends, so nested scopes unwind
 * in reverse order.
 */
#include "engine/render/GpuState.h"

#include <algorithm>

#include "engine/render/RenderTexture.h"
#include "engine/render/detail/Gl.h"

namespace eng::gpu {

void SetScissor(int x, int y, int width, int height) {
    if (gl::CurrentSerial() == 0) return;
    glEnable(GL_SCISSOR_TEST);
    // GL rejects a negative size and would keep the previous rectangle; zero clips everything away
    // instead.
    glScissor(x, y, std::max(0, width), std::max(0, height));
}

void ClearScissor() {
    if (gl::CurrentSerial() == 0) return;
    glDisable(GL_SCISSOR_TEST);
}

void Unbind() {
    if (gl::CurrentSerial() == 0) return;
    glBindVertexArray(0);
    glUseProgram(0);
}

void WaitIdle() {
    if (gl::CurrentSerial() == 0) return;
    glFinish();
}

TargetScope::TargetScope(RenderTexture& target) {
    if (gl::CurrentSerial() == 0) return;
    const unsigned fbo = target.framebufferGlId();
    // ok_ stays false here, so the destructor restores nothing.
    if (fbo == 0) return;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    framebuffer_ = previous;
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, target.width(), target.height());
    ok_ = true;
}

TargetScope::~TargetScope() {
    if (!ok_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
}

void BlendPremultiplied() {
    if (gl::CurrentSerial() == 0) return;
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void BlendStraight() {
    if (gl::CurrentSerial() == 0) return;
    // Alpha takes a source factor of one: 0.5 drawn over transparent black stores 0.5, where the
    // colour's factor would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void ClearTransparent() {
    if (gl::CurrentSerial() == 0) return;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace eng::gpu
