// Masks clip what their children draw and where their children take touches; raw images show
// engine textures the right way up, one-channel pictures as white, and edited pixels at once.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using eng::Vec2;

class Masks : public uitest::UiTest {
protected:
    /// A 400x400 circular mask at the screen centre holding a button that fills it.
    void Build(bool circle) {
        h.Build([&](eng::Scene& s) {
            eng::GameObject* c = uitest::MakeCanvas(s, "Canvas");
            mapRoot =
                uitest::MakeBox(c->transform(), "Minimap Mask", {0.5f, 0.5f}, {0, 0}, {400, 400});
            auto* mask = mapRoot->AddComponent<eng::Mask>();
            mask->circle = circle;
            mask->showMaskGraphic = false;
            button = uitest::MakeButton(mapRoot->transform(), "Map", {0, 0}, {800, 800});
        });
        button->onClick.AddListener([this] { ++clicks; });
    }
    eng::GameObject* mapRoot = nullptr;
    eng::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(Masks, CircularMaskClipsTouchesToTheCircle) {
    Build(true);
    ui.TapAt({960, 540});
    ui.TapAt({960 + 190, 540 + 190});  // inside the square, outside the circle
    ui.TapAt({960 + 300, 540});        // outside the mask altogether
    EXPECT_EQ(clicks, 1);
    // The mask's own hidden graphic still takes the touch, so nothing below it is pressed.
    EXPECT_EQ(eng::EventSystem::current->RaycastTop({960 + 190, 540 + 190}), mapRoot);
}

TEST_F(Masks, RectMaskClipsTouchesAndDrawsToItsRectangle) {
    Build(false);
    ui.TapAt({960 + 190, 540 + 190});
    ui.TapAt({960 + 300, 540});
    EXPECT_EQ(clicks, 1);
    const eng::UiDrawList& list = eng::UiSystem::Current()->BuildDrawList(1920, 1080);
    // The hidden mask graphic is not drawn; the child is, clipped to the mask's rectangle.
    ASSERT_EQ(list.commands().size(), 1u);
    const eng::UiClip& clip = list.commands()[0].clip;
    EXPECT_TRUE(clip.rectOn);
    EXPECT_FALSE(clip.ellipseOn);
    EXPECT_NEAR(clip.rect.x, 760, 1e-3f);
    EXPECT_NEAR(clip.rect.w, 400, 1e-3f);
}

TEST_F(Masks, CircularMaskAndRawImageOnScreen) {
    auto& renderer = h.engine().AddSystem<eng::Renderer>(
        eng::RenderSettings{eng::RenderSettings::Mode::Offscreen, 960, 540});
    if (!renderer.hasGL()) GTEST_SKIP() << "no GL/EGL offscreen context on this machine";
    Build(true);
    button->gameObject()->GetComponent<eng::Image>()->color = {1, 0, 0, 1};
    // A 2x2 texture, top row red and green, bottom row blue and white, shown beside the map.
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    h.Build([&](eng::Scene& s) {
        eng::Transform* c = s.Find("Canvas")->transform();
        eng::GameObject* go = eng::CreateUiObject(s, "Picture", c);
        go->GetComponent<eng::RectTransform>()->Place({0, 0}, {0, 0}, {400, 400});
        auto* raw = go->AddComponent<eng::RawImage>();
        raw->texture = eng::UiTexture::FromTexture(eng::Texture::FromRGBA(2, 2, pixels, false));
    });
    h.Step(2);
    const std::vector<uint8_t> px = renderer.ReadPixels();
    ASSERT_EQ(px.size(), 960u * 540 * 4);
    auto at = [&](float x, float y) {  // screen pixels, origin bottom-left
        const uint8_t* p =
            &px[(static_cast<size_t>(539 - static_cast<int>(y)) * 960 + static_cast<int>(x)) * 4];
        return eng::Vec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_GT(at(480, 270).x, 200) << "the map shows inside the circle";
    EXPECT_LT(at(480 + 95, 270 + 95).x, 50) << "the corner of the square is cut away";
    // Half scale: the 400-unit picture covers 200x200 pixels at the bottom-left.
    EXPECT_GT(at(50, 150).x, 200) << "top-left texel is red";
    EXPECT_GT(at(150, 150).y, 200) << "top-right texel is green";
    EXPECT_GT(at(50, 50).z, 200) << "bottom-left texel is blue";
    const eng::Vec4 white = at(150, 50);
    EXPECT_GT(white.x + white.y + white.z, 700) << "bottom-right texel is white";
}

TEST_F(Masks, PicturesTheUiOwnsShowOneChannelAsWhiteAndEditsOnTheNextFrame) {
    auto& renderer = h.engine().AddSystem<eng::Renderer>(
        eng::RenderSettings{eng::RenderSettings::Mode::Offscreen, 960, 540});
    if (!renderer.hasGL()) GTEST_SKIP() << "no GL/EGL offscreen context on this machine";
    const uint8_t red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    const uint8_t topOnly[4] = {255, 255, 0, 0};  // top row opaque, bottom row clear
    auto colour = eng::UiTexture::FromRGBA(2, 2, red, false);
    auto coverage = eng::UiTexture::FromR8(2, 2, topOnly, false);
    h.Build([&](eng::Scene& s) {
        eng::Transform* c = uitest::MakeCanvas(s, "Canvas")->transform();
        auto place = [&](const char* name, Vec2 at, std::shared_ptr<eng::UiTexture> texture) {
            eng::GameObject* go = eng::CreateUiObject(s, name, c);
            go->GetComponent<eng::RectTransform>()->Place({0, 0}, at, {400, 400});
            go->AddComponent<eng::RawImage>()->texture = std::move(texture);
        };
        place("Colour", {0, 0}, colour);
        place("Coverage", {600, 0}, coverage);
    });
    auto at = [&](float x, float y) {  // screen pixels, origin bottom-left
        const std::vector<uint8_t> px = renderer.ReadPixels();
        const uint8_t* p =
            &px[(static_cast<size_t>(539 - static_cast<int>(y)) * 960 + static_cast<int>(x)) * 4];
        return eng::Vec4(p[0], p[1], p[2], p[3]);
    };
    h.Step(2);
    EXPECT_GT(at(100, 100).x, 200);
    EXPECT_LT(at(100, 100).y, 50) << "red before the edit";
    const eng::Vec4 covered = at(400, 150);
    EXPECT_GT(covered.x + covered.y + covered.z, 700) << "full coverage draws white";
    const eng::Vec4 clear = at(400, 50);
    EXPECT_LT(clear.x + clear.y + clear.z, 60) << "no coverage leaves the background";

    std::vector<uint8_t>& px = colour->mutablePixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 0;
        px[i + 1] = 255;
    }
    colour->MarkChanged();
    h.Step(1);
    EXPECT_LT(at(100, 100).x, 50);
    EXPECT_GT(at(100, 100).y, 200) << "green on the frame after the edit";
}

}  // namespace
