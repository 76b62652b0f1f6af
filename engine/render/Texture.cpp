/*
 * Keeps an image in CPU memory and mirrors it to a GL texture on demand. The factories check their
 * input and copy the texels without calling GL. Upload happens in glId, reached directly or
 * through Bind, once a context is current and the dirty flag is set. The stored context serial
 * decides whether the cached name still counts, and the setters just change CPU state and raise
 * the flag.
 */
#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/detail/Gl.h"

namespace eng {

namespace {

size_t BytesPerTexel(Texture::Format format) {
    return format == Texture::Format::R8 ? 1 : 4;
}

}  // namespace

// The sides are widened to size_t before multiplying, so the product is not computed in int. A
// 256x128 RGBA8 image takes 256 * 128 * 4 = 131072 bytes.
Texture::Texture(int width, int height, Format format, Filter filter, const uint8_t* pixels)
    : width_(width),
      height_(height),
      format_(format),
      filter_(filter),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerTexel(format), 0) {
    if (pixels) std::memcpy(pixels_.data(), pixels, pixels_.size());
}

Texture::~Texture() {
    // A name from a context that is gone was freed with it.
    if (id_ && serial_ == gl::CurrentSerial()) glDeleteTextures(1, &id_);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Format format, Filter filter,
                                         const uint8_t* pixels) {
    if (width <= 0 || height <= 0) {
        log::Error("Texture::Create: needs a positive size (got {}x{})", width, height);
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<Texture>(new Texture(width, height, format, filter, pixels));
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, const uint8_t* rgba,
                                           bool smooth) {
    if (width <= 0 || height <= 0 || !rgba) {
        log::Error("Texture::FromRGBA: needs a positive size and pixel data (got {}x{})", width,
                   height);
        return nullptr;
    }
    return Create(width, height, Format::RGBA8, smooth ? Filter::Mipmaps : Filter::Nearest, rgba);
}

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path, Filter filter) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds, which is the
    // layout RGBA8 expects.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        log::Error("cannot load image '{}': {}", path, stbi_failure_reason());
        return nullptr;
    }
    auto texture = Create(w, h, Format::RGBA8, filter, data);
    // Create has copied the texels by now, so the decoder's buffer is released whether or not a
    // texture came back.
    stbi_image_free(data);
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const uint8_t white[4] = {255, 255, 255, 255};
    // Built on the first call and shared by all callers, so editing its pixels would show wherever
    // it is used.
    static const std::shared_ptr<Texture> texture = FromRGBA(1, 1, white, false);
    return texture;
}

void Texture::SetRepeat(bool repeat) {
    // The wrap mode is applied in Upload, so a change here also sends the texels again.
    repeat_ = repeat;
    dirty_ = true;
}

void Texture::SetPixels(const uint8_t* pixels) {
    // `pixels` must be non-null and hold at least as many bytes as the existing buffer.
    std::memcpy(pixels_.data(), pixels, pixels_.size());
    dirty_ = true;
}

unsigned Texture::glId() {
    if (gl::CurrentSerial() == 0) return 0;
    // The cached name belongs to another context. It is forgotten rather than deleted, because
    // glDeleteTextures would act on the current context, where the same number may name a
    // different texture.
    if (serial_ != gl::CurrentSerial()) {
        id_ = 0;
        allocated_ = false;
        serial_ = gl::CurrentSerial();
        dirty_ = true;
    }
    if (dirty_) Upload();
    return id_;
}

bool Texture::Bind(int unit) {
    // Fetched before the unit is selected: an upload binds and then unbinds on whichever unit is
    // active, which would undo the binding made below.
    const unsigned id = glId();
    if (!id) return false;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id);
    return true;
}

void Texture::Upload() {
    if (!id_) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are tightly packed. With GL's default alignment of 4, a 3-pixel R8 row would be read as
    // 4 bytes and the image would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool r8 = format_ == Format::R8;
    const GLenum layout = r8 ? GL_RED : GL_RGBA;
    // GL's first row is the bottom one; uploading top-first rows flips the image, so texture
    // coordinate v = 0 is the top of the picture, the way UI and image files think of it.
    if (allocated_) {
        // Same size and format: replace the texels, keep the storage (font atlas updates).
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, layout, GL_UNSIGNED_BYTE,
                        pixels_.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, width_, height_, 0, layout,
                     GL_UNSIGNED_BYTE, pixels_.data());
        allocated_ = true;
    }
    if (r8) {
        // One channel reads as white with that alpha, for coverage and distance fields alike.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        // The swizzle enums for R, G, B and A are consecutive, so adding i steps through them.
        for (int i = 0; i < 4; ++i)
            glTexParameteri(GL_TEXTURE_2D, static_cast<GLenum>(GL_TEXTURE_SWIZZLE_R + i),
                            swizzle[i]);
    }
    const GLint wrap = repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    switch (filter_) {
        case Filter::Mipmaps:
            // Writing level 0 leaves the smaller levels as they were, so the chain is regenerated
            // on each upload.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            break;
        case Filter::Linear:
            // GL's default minification filter needs mipmaps; without this setting a texture
            // holding just level 0 would be incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            break;
        case Filter::Nearest:
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            break;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    dirty_ = false;
}

}  // namespace eng
