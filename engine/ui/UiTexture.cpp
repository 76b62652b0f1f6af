#include "engine/ui/UiTexture.h"

#include <stb/stb_image.h>

#include <atomic>

#include "engine/log/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
std::atomic<uint64_t> g_nextSerial{1};
}

UiTexture::UiTexture() : serial_(g_nextSerial++) {}

std::shared_ptr<UiTexture> UiTexture::FromRGBA(int width, int height, const uint8_t* rgba,
                                               bool smooth) {
    std::shared_ptr<UiTexture> t(new UiTexture());
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->smooth_ = smooth;
    t->pixels_.assign(static_cast<size_t>(t->width_) * t->height_ * 4, 255);
    if (rgba && width > 0 && height > 0) t->pixels_.assign(rgba, rgba + t->pixels_.size());
    return t;
}

std::shared_ptr<UiTexture> UiTexture::FromR8(int width, int height, const uint8_t* values,
                                             bool smooth) {
    std::shared_ptr<UiTexture> t(new UiTexture());
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->format_ = Format::R8;
    t->smooth_ = smooth;
    t->pixels_.assign(static_cast<size_t>(t->width_) * t->height_, 0);
    if (values && width > 0 && height > 0) t->pixels_.assign(values, values + t->pixels_.size());
    return t;
}

std::shared_ptr<UiTexture> UiTexture::External(int width, int height,
                                               std::function<unsigned()> glId, bool rowsBottomUp) {
    std::shared_ptr<UiTexture> t(new UiTexture());
    t->rowsBottomUp_ = rowsBottomUp;
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->externalId_ = glId ? std::move(glId) : [] { return 0u; };
    return t;
}

std::shared_ptr<UiTexture> UiTexture::FromTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    const int w = texture->width(), h = texture->height();
    return External(w, h, [texture] { return texture->glId(); });
}

std::shared_ptr<UiTexture> UiTexture::FromRenderTexture(std::shared_ptr<RenderTexture> target) {
    if (!target) return nullptr;
    const int w = target->width(), h = target->height();
    return External(
        w, h, [target] { return target->colorGlId(); }, true);
}

std::shared_ptr<UiTexture> UiTexture::Load(const std::string& path, bool smooth) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        log::Error("ui: cannot read image '{}': {}", path, stbi_failure_reason());
        return nullptr;
    }
    auto t = FromRGBA(w, h, data, smooth);
    stbi_image_free(data);
    return t;
}

}  // namespace eng
