/*
 * Gives the UI one picture type over two sources: an engine texture with pixels, or a render
 * texture's colour buffer. The factories set one of the two pointers and refuse null sources, and
 * the accessors rely on that by trying the texture first and otherwise using the render target.
 * Pixel edits go through to the engine texture and raise a change counter that users can compare.
 */
#include "engine/ui/UiTexture.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// Sizes below 1 are raised to 1, so there is always a texture to draw. A blank 2 x 2 picture takes
// 16 bytes as RGBA8 and 4 as R8.
std::shared_ptr<Texture> Owned(int width, int height, Texture::Format format, const uint8_t* data,
                               uint8_t fill, bool smooth) {
    const int w = std::max(1, width), h = std::max(1, height);
    const Texture::Filter filter = smooth ? Texture::Filter::Linear : Texture::Filter::Nearest;
    // The caller's data is used only with its real size; after raising a zero size, reading it
    // could run past its end.
    if (data && width > 0 && height > 0) return Texture::Create(w, h, format, filter, data);
    const size_t texel = format == Texture::Format::R8 ? 1 : 4;
    const std::vector<uint8_t> blank(static_cast<size_t>(w) * static_cast<size_t>(h) * texel, fill);
    return Texture::Create(w, h, format, filter, blank.data());
}

// Static, so that pixels() can return a reference that stays valid.
const std::vector<uint8_t>& NoPixels() {
    static std::vector<uint8_t> none;
    return none;
}

}  // namespace

std::shared_ptr<UiTexture> UiTexture::FromRGBA(int width, int height, const uint8_t* rgba,
                                               bool smooth) {
    std::shared_ptr<UiTexture> t(new UiTexture());
    t->texture_ = Owned(width, height, Texture::Format::RGBA8, rgba, 255, smooth);
    return t;
}

std::shared_ptr<UiTexture> UiTexture::FromR8(int width, int height, const uint8_t* values,
                                             bool smooth) {
    // Without values the picture starts at 0, which is no coverage, whereas RGBA starts opaque
    // white.
    std::shared_ptr<UiTexture> t(new UiTexture());
    t->texture_ = Owned(width, height, Texture::Format::R8, values, 0, smooth);
    return t;
}

std::shared_ptr<UiTexture> UiTexture::FromTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    std::shared_ptr<UiTexture> t(new UiTexture());
    t->texture_ = std::move(texture);
    return t;
}

std::shared_ptr<UiTexture> UiTexture::FromRenderTexture(std::shared_ptr<RenderTexture> target) {
    if (!target) return nullptr;
    std::shared_ptr<UiTexture> t(new UiTexture());
    t->target_ = std::move(target);
    return t;
}

std::shared_ptr<UiTexture> UiTexture::Load(const std::string& path, bool smooth) {
    auto texture =
        Texture::LoadPNG(path, smooth ? Texture::Filter::Linear : Texture::Filter::Nearest);
    return texture ? FromTexture(std::move(texture)) : nullptr;
}

int UiTexture::width() const {
    return texture_ ? texture_->width() : target_->width();
}

int UiTexture::height() const {
    return texture_ ? texture_->height() : target_->height();
}

// Anything that is not a single-channel texture, render textures included, reports RGBA8.
UiTexture::Format UiTexture::format() const {
    return texture_ && texture_->format() == Texture::Format::R8 ? Format::R8 : Format::RGBA8;
}

bool UiTexture::smooth() const {
    return texture_ ? texture_->smooth() : true;
}

const std::vector<uint8_t>& UiTexture::pixels() const {
    return texture_ ? texture_->pixels() : NoPixels();
}

// Counts as a change as soon as the pixels are handed out, and MarkChanged() counts again. One
// edit can raise changes() by 2, so compare for difference, not for steps of one.
std::vector<uint8_t>& UiTexture::mutablePixels() {
    assert(texture_ && "a render texture has no pixels to edit; draw into it with a camera");
    ++changes_;
    return texture_->mutablePixels();
}

// For a render texture this raises the counter and nothing else, as there are no pixels to upload.
void UiTexture::MarkChanged() {
    ++changes_;
    if (texture_) texture_->MarkChanged();
}

bool UiTexture::Bind(int unit) const {
    if (texture_) return texture_->Bind(unit);
    return target_ && target_->BindColor(unit);
}

}  // namespace eng
