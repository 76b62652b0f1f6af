/*
 * Builds small textures from memory and from PNG files, then checks the pixels they keep, the
 * input that yields a null texture and when a GL name appears. The cases that need files write
 * them to the system temporary folder.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/Texture.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace {

TEST(Texture, KeepsItsPixelsAndUploadsOnlyWithGl) {
    const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    auto t = eng::Texture::FromRGBA(2, 1, px);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 1);
    EXPECT_EQ(t->pixels(), std::vector<uint8_t>(px, px + 8));
    {
        // Scoped so the headless engine is gone before the offscreen one exists. The same texture
        // is asked again below, so the 0 given here must not stick.
        rendertest::Offscreen headless(16, 16, eng::RenderSettings::Mode::Headless);
        EXPECT_EQ(t->glId(), 0u);
    }
    rendertest::Offscreen gpu(16, 16);
    REQUIRE_GL(gpu);
    const unsigned id = t->glId();
    EXPECT_NE(id, 0u);
    EXPECT_EQ(t->glId(), id) << "uploaded once";
}

TEST(Texture, RejectsBadInput) {
    EXPECT_EQ(eng::Texture::FromRGBA(0, 4, nullptr), nullptr);
    EXPECT_EQ(eng::Texture::LoadPNG("/no/such/file.png"), nullptr);
    const std::string notPng =
        (std::filesystem::temp_directory_path() / "citybus-not.png").string();
    std::FILE* f = std::fopen(notPng.c_str(), "wb");
    std::fputs("definitely not an image", f);
    std::fclose(f);
    EXPECT_EQ(eng::Texture::LoadPNG(notPng), nullptr);
    std::remove(notPng.c_str());
}

TEST(Texture, LoadsAPngTopRowFirst) {
    const uint8_t px[2 * 2 * 4] = {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 1, 2, 3, 4};
    const std::string path = (std::filesystem::temp_directory_path() / "citybus-tex.png").string();
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 4, px, 8));
    auto t = eng::Texture::LoadPNG(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 2);
    // The first 8 bytes are the top row, so a loader that flipped rows would start with 70 instead
    // of 10.
    EXPECT_EQ(t->pixels(), std::vector<uint8_t>(px, px + 16));
    std::remove(path.c_str());
}

}  // namespace
