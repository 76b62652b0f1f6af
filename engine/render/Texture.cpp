#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/Gl.h"

namespace eng {

Texture::Texture(int width, int height, const uint8_t* rgba, bool smooth)
    : width_(width),
      height_(height),
      smooth_(smooth),
      pixels_(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {}

Texture::~Texture() {
    // A name from a context that is gone was freed with it.
    if (id_ && serial_ == gl::CurrentSerial()) glDeleteTextures(1, &id_);
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, const uint8_t* rgba,
                                           bool smooth) {
    if (width <= 0 || height <= 0 || !rgba) {
        log::Error("Texture::FromRGBA: needs a positive size and pixel data (got {}x{})", width,
                   height);
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(width, height, rgba, smooth));
}

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        log::Error("cannot load image '{}': {}", path, stbi_failure_reason());
        return nullptr;
    }
    auto texture = FromRGBA(w, h, data, true);
    stbi_image_free(data);
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const uint8_t white[4] = {255, 255, 255, 255};
    static const std::shared_ptr<Texture> texture = FromRGBA(1, 1, white, false);
    return texture;
}

void Texture::SetRepeat(bool repeat) {
    repeat_ = repeat;
    dirty_ = true;
}

void Texture::SetPixels(const uint8_t* rgba) {
    std::memcpy(pixels_.data(), rgba, pixels_.size());
    dirty_ = true;
}

unsigned Texture::glId() {
    if (gl::CurrentSerial() == 0) return 0;
    if (serial_ != gl::CurrentSerial()) {
        id_ = 0;
        serial_ = gl::CurrentSerial();
        dirty_ = true;
    }
    if (dirty_) Upload();
    return id_;
}

void Texture::Upload() {
    if (!id_) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's first row is the bottom one; uploading top-first rows flips the image, so texture
    // coordinate v = 0 is the top of the picture, the way UI and image files think of it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_.data());
    const GLint wrap = repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (smooth_) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    dirty_ = false;
}

}  // namespace eng
