#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiTexture.h"

namespace eng {

/// A TrueType font read with stb_truetype. Metrics come straight from the font; glyphs are
/// rendered on first use as signed distance fields into one atlas, so text stays sharp at every
/// size. Fonts are shared: Load() of the same path returns the same object.
class Font {
public:
    /// Where a glyph sits in the atlas and how its quad lies around the pen (baseline origin,
    /// y up), in pixels at kBakeSize.
    struct Glyph {
        bool visible = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float s0 = 0, t0 = 0, s1 = 0, t1 = 0;  // GL texture coordinates (t0 = top row)
    };
    static constexpr float kBakeSize = 40;
    /// Distance in bake pixels from the outline to where the field saturates.
    static constexpr int kSdfSpread = 6;

    /// Null (and a log line) when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    /// A font below the asset folder, e.g. "fonts/Roboto-Bold.ttf".
    static std::shared_ptr<Font> FromAsset(std::string_view relative);
    /// The UI's body font (Roboto Regular); null only when the assets are missing.
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    bool HasGlyph(uint32_t codepoint) const;
    /// Horizontal advance in pixels for a font size (em size in pixels).
    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;
    float Ascent(float size) const { return ascent_ * Scale(size); }
    /// Below the baseline, as a positive distance.
    float Descent(float size) const { return -descent_ * Scale(size); }
    float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * Scale(size); }

    /// The atlas entry, rendering the glyph if this is its first use.
    const Glyph& GetGlyph(uint32_t codepoint);
    /// The texture glyphs live in (the UI's shared atlas).
    const std::shared_ptr<UiTexture>& atlas() const;

private:
    Font() = default;
    float Scale(float size) const { return size * emScale_; }

    std::string path_;
    std::vector<unsigned char> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    float emScale_ = 0;  // font units to pixels for a size of 1
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable std::unordered_map<uint32_t, float> advances_;
    mutable std::unordered_map<uint64_t, float> kerning_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
};

/// Decodes one UTF-8 code point at `i` and advances it; bad bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i);
/// Encodes a code point as UTF-8.
std::string EncodeUtf8(uint32_t codepoint);

}  // namespace eng
