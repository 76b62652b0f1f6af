/*
 * Loads TrueType files with stb_truetype and supplies advances, kerning and glyph images for
 * drawing text. Load() hands out one shared Font per path for as long as somebody holds it.
 * Metrics are cached in font units and scaled on each call, while GetGlyph() bakes a glyph once,
 * at kBakeSize, into an atlas shared by all fonts. NextCodepoint() and EncodeUtf8() convert
 * between UTF-8 and code points.
 */
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/ui/AssetPath.h"
#include "engine/ui/UiAtlas.h"

namespace eng {

// The stb font info keeps a pointer into the font's data_, so those bytes must not be changed or
// moved while it is in use.
struct Font::Info {
    stbtt_fontinfo font;
};

namespace {
// Weak pointers, so the cache keeps no font alive. An expired entry is loaded afresh by Load() and
// overwritten.
std::unordered_map<std::string, std::weak_ptr<Font>>& Cache() {
    static std::unordered_map<std::string, std::weak_ptr<Font>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    if (auto it = Cache().find(path); it != Cache().end())
        if (auto alive = it->second.lock()) return alive;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::Error("ui: font file '{}' cannot be opened", path);
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->path_ = path;
    f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f->info_ = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (f->data_.size() < 12 || offset < 0 ||
        !stbtt_InitFont(&f->info_->font, f->data_.data(), offset)) {
        log::Error("ui: '{}' is not a TrueType font", path);
        return nullptr;
    }
    // Pixels per font unit at a size of 1: a font with 2048 units per em gives 1/2048.
    f->emScale_ = stbtt_ScaleForMappingEmToPixels(&f->info_->font, 1.0f);
    stbtt_GetFontVMetrics(&f->info_->font, &f->ascent_, &f->descent_, &f->lineGap_);
    Cache()[path] = f;
    return f;
}

std::shared_ptr<Font> Font::FromAsset(std::string_view relative) {
    return Load(AssetPath(relative));
}

std::shared_ptr<Font> Font::Default() {
    // The static pointer keeps this font for the rest of the run. A failed load is kept too: later
    // calls return null without trying again.
    static std::shared_ptr<Font> font = FromAsset("fonts/Roboto-Regular.ttf");
    return font;
}

// Defined here because destroying info_ needs the complete Info type.
Font::~Font() = default;

bool Font::HasGlyph(uint32_t codepoint) const {
    // Index 0 is the font's missing-glyph shape.
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint)) != 0;
}

float Font::Advance(uint32_t codepoint, float size) const {
    auto it = advances_.find(codepoint);
    if (it == advances_.end()) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(codepoint), &advance, &bearing);
        // Stored without the size, so one entry serves every text size.
        it = advances_.emplace(codepoint, static_cast<float>(advance)).first;
    }
    return it->second * Scale(size);
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    // The left code point fills the upper 32 bits, which keeps "AV" (0x41, 0x56) apart from "VA".
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = kerning_.find(key);
    if (it == kerning_.end()) {
        const int k = stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left),
                                                    static_cast<int>(right));
        it = kerning_.emplace(key, static_cast<float>(k)).first;
    }
    return it->second * Scale(size);
}

const std::shared_ptr<UiTexture>& Font::atlas() const {
    return UiAtlas::Shared().texture();
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    Glyph g;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    const float scale = Scale(kBakeSize);
    // The outline lies at value 128 and the field drops by 128 / kSdfSpread per pixel outwards, so
    // it reaches 0 at kSdfSpread pixels, which is also the padding around the glyph.
    unsigned char* sdf =
        stbtt_GetCodepointSDF(&info_->font, scale, static_cast<int>(codepoint), kSdfSpread, 128,
                              128.0f / kSdfSpread, &w, &h, &xoff, &yoff);
    int ax = 0, ay = 0;
    // sdf is null for a glyph without an outline, such as a space; it is cached as not visible,
    // with no warning.
    if (sdf && UiAtlas::Shared().Add(w, h, sdf, ax, ay)) {
        constexpr float n = UiAtlas::kSize;
        g.visible = true;
        g.x0 = static_cast<float>(xoff);
        g.x1 = static_cast<float>(xoff + w);
        // stb measures y downwards from the baseline, the glyph box upwards. A yoff of -30 with h
        // = 40 gives y1 = 30 and y0 = -10.
        g.y1 = static_cast<float>(-yoff);
        g.y0 = static_cast<float>(-yoff - h);
        g.s0 = static_cast<float>(ax) / n;
        g.s1 = static_cast<float>(ax + w) / n;
        g.t0 = static_cast<float>(ay) / n;
        g.t1 = static_cast<float>(ay + h) / n;
    } else if (sdf) {
        // The invisible glyph is cached below as well, so this is logged once per code point and
        // font, and the bake is not tried again.
        log::Warn("ui: glyph atlas of '{}' is full; U+{:04X} is not drawn", path_, codepoint);
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return glyphs_.emplace(codepoint, g).first->second;
}

// i must be inside s. It moves on by at least one byte, so a loop over any input ends; a byte that
// starts no complete sequence yields U+FFFD and is skipped alone.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    auto byte = [&](size_t k) {
        return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F);
    };
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
        cp = c;
    } else if ((c & 0xE0) == 0xC0 && cont(1)) {
        // The lead byte gives the high bits and each following byte six more: C3 A9 becomes (3 <<
        // 6) | 0x29 = 0xE9.
        cp = ((c & 0x1Fu) << 6) | byte(1);
        len = 2;
    } else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        cp = ((c & 0x0Fu) << 12) | (byte(1) << 6) | byte(2);
        len = 3;
    } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
        cp = ((c & 0x07u) << 18) | (byte(1) << 12) | (byte(2) << 6) | byte(3);
        len = 4;
    }
    i += len;
    return cp;
}

// Uses the shortest form for the value: 0x20AC falls in the three-byte branch and becomes E2 82
// AC.
std::string EncodeUtf8(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace eng
