/*
 * Keeps an offscreen colour and depth target whose GL objects are made on demand. Ensure creates
 * them on first use and again after a resize or a change of context, and the reading and binding
 * methods go through it first. serial_ records which context the names belong to, which decides
 * whether they can still be used or deleted.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/detail/Gl.h"

namespace eng {

// Sizes below 1 become 1, since a framebuffer with an empty attachment cannot be complete.
std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    return std::shared_ptr<RenderTexture>(
        new RenderTexture(std::max(1, width), std::max(1, height)));
}

RenderTexture::~RenderTexture() {
    Release();
}

// An unchanged size keeps the picture. Otherwise the objects are dropped along with their
// contents, and the next Ensure makes new ones.
void RenderTexture::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return;
    Release();
    width_ = width;
    height_ = height;
}

void RenderTexture::Release() {
    // Names are deleted only in the context that made them; in a newer one the same numbers could
    // belong to other objects.
    if (serial_ && serial_ == gl::CurrentSerial()) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    fbo_ = color_ = depth_ = 0;
    serial_ = 0;
}

bool RenderTexture::Ensure() {
    // A serial of 0 means there is no context, so nothing can be created.
    if (gl::CurrentSerial() == 0) return false;
    if (serial_ == gl::CurrentSerial() && fbo_) return true;
    fbo_ = color_ = depth_ = 0;  // names of a dead context
    serial_ = gl::CurrentSerial();
    // An accessor may trigger creation in the middle of a pass, so the current draw target is
    // remembered and bound again at the end.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The default minifying filter expects mipmaps. With level 0 alone the texture could not be
    // sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) log::Error("render texture {}x{} is incomplete", width_, height_);
    return complete;
}

// Returns width * height * 4 bytes with the top row first, or an empty vector if the target cannot
// be made.
std::vector<uint8_t> RenderTexture::ReadPixels() {
    if (!Ensure()) return {};
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_)), out(bottomUp.size());
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL delivers the bottom row first, so rows are swapped: at height 3, output row 0 comes from
    // row 2.
    for (int y = 0; y < height_; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * row, row,
                    out.data() + static_cast<size_t>(y) * row);
    return out;
}

// Ask again for each use: a resize or new context replaces the name.
unsigned RenderTexture::colorGlId() {
    return Ensure() ? color_ : 0;
}
bool RenderTexture::BindColor(int unit) {
    if (!Ensure()) return false;
    // The chosen unit stays active afterwards.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, color_);
    return true;
}
unsigned RenderTexture::framebufferGlId() {
    return Ensure() ? fbo_ : 0;
}

}  // namespace eng
