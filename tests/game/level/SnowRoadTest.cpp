// The snowy first level's road look: packed snow with drifts and worn patches, not a flat white.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/DataAssets.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/SnowRoad.h"
#include "game/level/StartLevel.h"
#include "game/level/TicketScreen.h"
#include "game/scenes/GameBoot.h"
#include "tests/support/Harness.h"

namespace {

// Judges the texture by shares and brightness over all its texels, so the pattern may change
// freely while it still reads as worn snow.
TEST(SnowRoad, IsPackedSnowWithDriftsAndWornPatches) {
    const auto texture = SnowRoadTexture();
    ASSERT_TRUE(texture->repeat());
    const auto& px = texture->pixels();
    const size_t texels = px.size() / 4;
    size_t snow = 0, bluish = 0;
    float lo = 1, hi = 0, sum = 0;
    for (size_t i = 0; i < texels; ++i) {
        const uint8_t* p = &px[i * 4];
        // Alpha works in reverse here: 0 is full snow cover and anything above it lets the road
        // through. Skipped texels still count in the total behind snowShare.
        if (p[3] != 0) continue;  // worn through: the road's own colour
        ++snow;
        const float light = (p[0] + p[1] + p[2]) / (3 * 255.0f);
        lo = std::min(lo, light);
        hi = std::max(hi, light);
        sum += light;
        // Neutral grey, with blue equal to red, counts as cool; only a warm tint fails.
        if (p[2] >= p[0]) ++bluish;
    }
    const float snowShare = static_cast<float>(snow) / static_cast<float>(texels);
    EXPECT_GT(snowShare, 0.8f) << "mostly snow";
    EXPECT_LT(snowShare, 0.99f) << "with worn patches where the road shows";
    EXPECT_GT(hi - lo, 0.15f) << "drifts and hollows, not one flat white";
    EXPECT_GT(sum / static_cast<float>(snow), 0.75f) << "bright";
    EXPECT_GT(static_cast<float>(bluish) / static_cast<float>(snow), 0.95f) << "cool, not yellow";
}

TEST(SnowRoad, OnlyLevel0sRoadsTakeItAtAFewMetresARepeat) {
    for (int level : {0, 1}) {
        test::Harness h;
        eng::DataAssets::Reset<LevelDataContainer>();
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        StartLevel(h.engine(), LevelChoice::Career(level));
        h.Step(2);
        auto* ticket = h.scene().FindObjectOfType<TicketScreen>(true);
        ASSERT_NE(ticket, nullptr);
        ticket->BTNstartLevel->onClick.Invoke();
        const auto& road = *ticket->roadMaterial;
        // This compares texture identity, not pixels, so SnowRoadTexture must hand out the same
        // shared texture on each call.
        EXPECT_EQ(road.mainTexture == SnowRoadTexture(), level == 0) << "level " << level;
        // The scale is repeats per metre, the inverse of the tile size: a 4 m tile would need
        // 0.25. It holds for both levels, whatever their texture.
        EXPECT_FLOAT_EQ(road.mainTextureScale.x * kSnowTileMetres, 1.0f);
    }
}

}  // namespace
