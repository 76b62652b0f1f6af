// The launcher icon: drawn by the game's UI code (tools/icon), and the committed PNGs that the
// package installs are what that code draws now.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetPath.h"
#include "game/core/GamePalette.h"
#include "tools/icon/BadgeRender.h"
#include "tools/icon/IconSizes.h"

namespace {

struct Picture {
    int size;
    const std::vector<uint8_t>& px;
    eng::Vec4 At(float x, float y) const {  // fractions of the side, from the top left
        const int ix = std::min(size - 1, static_cast<int>(x * static_cast<float>(size)));
        const int iy = std::min(size - 1, static_cast<int>(y * static_cast<float>(size)));
        const uint8_t* p = &px[(static_cast<size_t>(iy) * size + static_cast<size_t>(ix)) * 4];
        return eng::Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }
};

class Icon : public ::testing::TestWithParam<int> {};

TEST_P(Icon, IsTheBlueBusBadgeOnATransparentSquare) {
    const int size = GetParam();
    const std::vector<uint8_t> px = RenderBusBadge(size);
    if (px.empty()) GTEST_SKIP() << "no GL/EGL offscreen context on this machine";
    ASSERT_EQ(px.size(), static_cast<size_t>(size) * size * 4);
    const Picture icon{size, px};

    EXPECT_LT(icon.At(0, 0).w, 0.05f) << "the rounded corners are see-through";
    EXPECT_LT(icon.At(0.99f, 0.99f).w, 0.05f);
    // Above the bus glyph the face is the game's main blue, opaque and not darkened.
    const eng::Vec4 face = icon.At(0.5f, 0.1f);
    const eng::Vec4 blue = GamePalette().primary;
    EXPECT_GT(face.w, 0.97f);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(face[c], blue[c], 0.04f) << "channel " << c;
    // The lower edge is the darker blue of a raised button (below 48 px it is under a pixel).
    if (size >= 48) {
        const eng::Vec4 edge = icon.At(0.5f, 0.945f);
        EXPECT_GT(edge.w, 0.9f);
        EXPECT_LT(edge.z, face.z - 0.1f);
    }
    // The white bus covers a good part of the middle of the badge (blurred at the small sizes).
    int white = 0, samples = 0;
    for (float y = 0.3f; y < 0.75f; y += 0.02f)
        for (float x = 0.3f; x < 0.7f; x += 0.02f, ++samples) {
            const eng::Vec4 p = icon.At(x, y);
            white += p.w > 0.9f && p.x > 0.85f && p.y > 0.85f && p.z > 0.85f;
        }
    EXPECT_GT(white, size >= 48 ? samples / 4 : samples / 6)
        << white << " of " << samples << " samples are white";
}

TEST_P(Icon, CommittedFileIsWhatTheGeneratorDraws) {
    const int size = GetParam();
    const std::vector<uint8_t> fresh = RenderBusBadge(size);
    if (fresh.empty()) GTEST_SKIP() << "no GL/EGL offscreen context on this machine";
    const std::string path = eng::AssetPath("icons/citybus-" + std::to_string(size) + ".png");
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<uint8_t, void (*)(void*)> committed(
        stbi_load(path.c_str(), &w, &h, &channels, 4), stbi_image_free);
    ASSERT_TRUE(committed) << path << " is missing: run tools/make-icons";
    ASSERT_EQ(w, size);
    ASSERT_EQ(h, size);
    double difference = 0;
    for (size_t i = 0; i < fresh.size(); ++i)
        difference += std::abs(static_cast<int>(fresh[i]) - static_cast<int>(committed.get()[i]));
    EXPECT_LT(difference / static_cast<double>(fresh.size()), 2.0)
        << path << " differs from the badge drawn now: run tools/make-icons and commit the icons";
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, Icon, ::testing::ValuesIn(kIconSizes),
                         [](const auto& info) { return std::to_string(info.param) + "px"; });

}  // namespace
