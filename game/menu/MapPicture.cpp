/*
 * Paints the city as a square RGBA image in memory and hands the bytes to a texture.
 * DrawCityPicture works back to front: grass, village, blocks, water, road edges, road surfaces.
 * Nothing is blended, so a later shape simply overwrites an earlier one and the order of the calls
 * is the layering. Shapes arrive in map metres and become pixels through Canvas::ToPixel, which
 * rests on MapFraction, so a marker placed with MapFraction lands on the matching spot of the
 * picture.
 */
#include "game/menu/MapPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/ui/UiTexture.h"
#include "game/city/CityMap.h"

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// A soft, flat map look: light greens and warm greys, a clear blue for water, white roads.
constexpr Rgb kGrass{0xB9, 0xDE, 0x9C}, kPark{0x8F, 0xCC, 0x7A}, kSuburb{0xE8, 0xE4, 0xD8},
    kDowntown{0xD9, 0xDD, 0xE6}, kVillage{0xDD, 0xCF, 0xA8}, kWater{0x6C, 0xB8, 0xF0},
    kRoadEdge{0x9A, 0xA5, 0xB8}, kRoad{0xFF, 0xFF, 0xFF}, kHighway{0xFF, 0xE0, 0x8A};

// Keeps a reference to the map, so the map must outlive the canvas.
class Canvas {
public:
    Canvas(const CityMap& map, int size) : map_(map), size_(size), rgba_(size * size * 4) {}

    // Flips y, because map fractions count up from the bottom while pixel rows count down from the
    // top. On a 1000 m square map drawn at 500 pixels, (250, 250) has fractions 0.75 and 0.75 and
    // lands on pixel (375, 125).
    eng::Vec2 ToPixel(eng::Vec2 p) const {
        const eng::Vec2 f = MapFraction(map_, p);
        return {f.x * size_, (1 - f.y) * size_};
    }
    float Scale() const { return size_ / std::max(map_.size.x, map_.size.y); }

    void Fill(Rgb c) {
        for (int i = 0; i < size_ * size_; ++i) Put(i, c);
    }
    void Rect(eng::Vec2 a, eng::Vec2 b, Rgb c) {
        const eng::Vec2 pa = ToPixel(a), pb = ToPixel(b);
        // The y flip swaps which corner is upper, so the bounds are sorted again after conversion.
        const int x0 = Clampi(std::min(pa.x, pb.x)), x1 = Clampi(std::max(pa.x, pb.x));
        const int y0 = Clampi(std::min(pa.y, pb.y)), y1 = Clampi(std::max(pa.y, pb.y));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Put(y * size_ + x, c);
    }
    /// Even-odd fill of a polygon of map points.
    void Polygon(const std::vector<eng::Vec2>& poly, Rgb c) {
        if (poly.size() < 3) return;
        std::vector<eng::Vec2> px;
        for (auto p : poly) px.push_back(ToPixel(p));
        std::vector<float> xs;
        for (int y = 0; y < size_; ++y) {
            const float sy = y + 0.5f;
            xs.clear();
            // j trails i and starts at the last point, so the closing edge is covered too.
            for (size_t i = 0, j = px.size() - 1; i < px.size(); j = i++) {
                const eng::Vec2 a = px[i], b = px[j];
                // Skips edges that don't cross this row's centre line. That includes horizontal
                // ones, which would divide by zero below, and a shared corner is not counted
                // twice.
                if ((a.y > sy) == (b.y > sy)) continue;
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(xs.begin(), xs.end());
            // Sorted crossings pair up as enter and leave: 10, 30, 50, 70 fills 10 to 29 and 50 to
            // 69.
            for (size_t k = 0; k + 1 < xs.size(); k += 2)
                for (int x = Clampi(xs[k]); x < Clampi(xs[k + 1]); ++x) Put(y * size_ + x, c);
        }
    }
    /// A thick segment with round ends, `width` in pixels.
    void Line(eng::Vec2 a, eng::Vec2 b, float width, Rgb c) {
        const eng::Vec2 pa = ToPixel(a), pb = ToPixel(b);
        const float r = width * 0.5f;
        const int x0 = Clampi(std::min(pa.x, pb.x) - r - 1),
                  x1 = Clampi(std::max(pa.x, pb.x) + r + 2);
        const int y0 = Clampi(std::min(pa.y, pb.y) - r - 1),
                  y1 = Clampi(std::max(pa.y, pb.y) + r + 2);
        const eng::Vec2 ab = pb - pa;
        // The floor keeps the division defined when both ends coincide; the line then becomes a
        // disc.
        const float len2 = std::max(glm::dot(ab, ab), 1e-6f);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const eng::Vec2 p{x + 0.5f, y + 0.5f};
                // Clamping t measures pixels beyond an end from that end point, which rounds the
                // ends.
                const float t = std::clamp(glm::dot(p - pa, ab) / len2, 0.0f, 1.0f);
                const float d = glm::length(p - (pa + ab * t));
                if (d <= r) Put(y * size_ + x, c);
            }
    }
    std::vector<uint8_t>& pixels() { return rgba_; }

private:
    // size_ itself is allowed because the results serve as exclusive loop ends.
    int Clampi(float v) const { return std::clamp(static_cast<int>(std::lround(v)), 0, size_); }
    void Put(int i, Rgb c) {
        rgba_[static_cast<size_t>(i) * 4 + 0] = c.r;
        rgba_[static_cast<size_t>(i) * 4 + 1] = c.g;
        rgba_[static_cast<size_t>(i) * 4 + 2] = c.b;
        rgba_[static_cast<size_t>(i) * 4 + 3] = 255;
    }
    const CityMap& map_;
    int size_;
    std::vector<uint8_t> rgba_;
};

Rgb BlockColour(const std::string& kind) {
    if (kind == "park") return kPark;
    if (kind == "downtown") return kDowntown;
    return kSuburb;
}

}  // namespace

eng::Vec2 MapFraction(const CityMap& map, eng::Vec2 point) {
    // The map is centred on the origin, as the city builder lays it out.
    const float side = std::max(map.size.x, map.size.y);
    // A map without extent puts every point in the middle instead of dividing by zero.
    if (side <= 0) return {0.5f, 0.5f};
    return {point.x / side + 0.5f, point.y / side + 0.5f};
}

std::shared_ptr<eng::UiTexture> DrawCityPicture(const CityMap& map, int pixels) {
    pixels = std::clamp(pixels, 16, 2048);
    Canvas c(map, pixels);
    c.Fill(kGrass);
    const eng::Vec4 v = map.villageArea;
    if (v.z > v.x && v.w > v.y) c.Rect({v.x, v.y}, {v.z, v.w}, kVillage);
    // Blocks are inset a little so the streets between them read as gaps even before the roads.
    for (const auto& b : map.blocks)
        c.Rect({b.rect.x + 4, b.rect.y + 4}, {b.rect.z - 4, b.rect.w - 4}, BlockColour(b.kind));
    for (const auto& w : map.water) c.Polygon(w.polygon, kWater);
    const float s = c.Scale();
    // All edges go down before any surface, so no edge line cuts across a junction. At 0.5 pixels
    // per metre a 12 m road is a 6 pixel surface on an 8 pixel edge.
    for (const auto& r : map.roads) {
        const eng::Vec2 a = map.NodePosition(r.from), b = map.NodePosition(r.to);
        c.Line(a, b, std::max(3.0f, r.width * s) + 2, kRoadEdge);
    }
    for (const auto& r : map.roads) {
        const eng::Vec2 a = map.NodePosition(r.from), b = map.NodePosition(r.to);
        const Rgb colour = r.kind == CityMap::RoadKind::Highway ? kHighway : kRoad;
        c.Line(a, b, std::max(2.0f, r.width * s), colour);
    }
    return eng::UiTexture::FromRGBA(pixels, pixels, c.pixels().data());
}
