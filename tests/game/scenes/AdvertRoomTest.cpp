// The adverts' room on the real built screens, at the screen sizes players have (16:9 at two
// sizes and a 20:9 phone): nothing the player reads or presses lies under the banner's strip or
// the rectangle, in a level's HUD (every touch mode), on the drivers screen, the settings and the
// exit question; and a route button's lock and time never run into its number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DataAssets.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LevelChoice.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/GameManager.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "packages/adsdk/LocalAdOverlay.h"
#include "packages/vehicle/VehicleInput.h"
#include "packages/vehicle/VehicleSettings.h"
#include "tests/game/ads/AdvertFixture.h"
#include "tests/game/scenes/MenuWalk.h"
#include "tests/support/UiDriver.h"

namespace {

using eng::UiRect;
using pkg::vehicle::TouchInputMode;

struct Size {
    int w, h;
};
const Size kSizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}};

std::string Named(Size s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

bool Meet(const UiRect& a, const UiRect& b) {
    const UiRect c = a.Intersect(b);
    return c.w > 0.5f && c.h > 0.5f;
}

/// Where a text's glyphs are drawn, in screen pixels: the union of their quads as the text
/// draws them (a label's rectangle is often much bigger than what it says).
UiRect InkOf(const eng::Text& text, const eng::RectTransform& rt) {
    eng::Font* font =
        const_cast<eng::Font*>(text.font ? text.font.get() : eng::Font::Default().get());
    const eng::TextLayoutResult& l = text.layout();
    const UiRect box = rt.rect();
    const float scale = l.size / eng::Font::kBakeSize;
    eng::Vec2 lo(1e30f), hi(-1e30f);
    for (const eng::PlacedGlyph& pg : l.glyphs) {
        const eng::Font::Glyph& g = font->GetGlyph(pg.codepoint);
        if (!g.visible) continue;
        for (const eng::Vec2 corner : {eng::Vec2(g.x0, g.y0), eng::Vec2(g.x1, g.y1)}) {
            const eng::Vec2 local(box.x + pg.x + corner.x * scale,
                                  box.y + pg.baseline + corner.y * scale);
            const eng::Vec2 p = rt.localToScreen().Apply(local);
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        }
    }
    return lo.x > hi.x ? UiRect{} : UiRect::FromMinMax(lo, hi);
}

struct Ink {
    std::string name;
    UiRect rect;
};

/// Everything drawn under `root` that a player reads or presses: each visible graphic on screen
/// (texts by their lines), leaving out the see-through touch areas, the backdrops and strips
/// that run across the whole screen and the soft shadows round the panels.
std::vector<Ink> InkUnder(eng::GameObject* root) {
    std::vector<Ink> out;
    if (!root) return out;
    const float screenW = static_cast<float>(eng::Screen::width());
    for (eng::Graphic* g : root->GetComponentsInChildren<eng::Graphic>()) {
        const eng::RectTransform* rt = g->rectTransform();
        if (!g->enabled() || !rt || !rt->laidOut() || g->gameObject()->name() == "Shadow") continue;
        if (g->color.w * rt->groupAlpha() < 0.05f) continue;
        UiRect r = rt->screenRect();
        if (r.w >= screenW * 0.95f) continue;
        if (const auto* t = dynamic_cast<const eng::Text*>(g)) {
            if (t->text.empty()) continue;
            r = InkOf(*t, *rt);
        }
        const eng::Transform* parent = g->transform()->parent();
        out.push_back(
            {(parent ? parent->gameObject()->name() + "/" : "") + g->gameObject()->name(), r});
    }
    return out;
}

/// The local network's adverts on screen now (the overlay's strips), by their labels.
std::vector<Ink> AdvertsShown(eng::Engine& engine) {
    std::vector<Ink> out;
    auto* overlay =
        engine.scenes().persistentScene().FindObjectOfType<pkg::adsdk::LocalAdOverlay>();
    if (!overlay) return out;
    for (size_t i = 0; i < overlay->strips.size(); ++i) {
        eng::GameObject* strip = overlay->strips[i].Get();
        if (!strip || !strip->activeInHierarchy()) continue;
        out.push_back({overlay->stripLabels[i]->text, eng::RectTransform::Of(strip)->screenRect()});
    }
    return out;
}

/// Fails for each drawn thing under the roots that an advert on screen covers.
void ExpectClearOfAdverts(eng::Engine& engine, const std::vector<eng::GameObject*>& roots,
                          const std::string& where) {
    eng::Canvas::ForceUpdateCanvases();
    const std::vector<Ink> adverts = AdvertsShown(engine);
    for (eng::GameObject* root : roots) {
        ASSERT_NE(root, nullptr) << where;
        for (const Ink& ink : InkUnder(root))
            for (const Ink& ad : adverts)
                EXPECT_FALSE(Meet(ink.rect, ad.rect))
                    << where << ": '" << ink.name << "' lies under the " << ad.name;
    }
}

/// A game booted as the app boots it, with the local advert network drawing its adverts.
struct AdvertedGame {
    test::Harness h;
    test::UiDriver ui{h};
    explicit AdvertedGame(Size size) {
        test::FreshRun();
        test::FreshMenuRun();
        eng::DataAssets::Reset<LevelDataContainer>();
        eng::Screen::SetResolution(size.w, size.h, false);
        GameBootOptions options{nullptr, eng::AudioOutput::Null, std::nullopt};
        options.adverts = true;
        BootGame(h.engine(), options);
    }
    ~AdvertedGame() {
        pkg::vehicle::TouchControls::Get() = {};
        pkg::vehicle::VehicleSettings::Reset();
    }
    /// Steps until `count` adverts are on screen.
    bool Showing(size_t count) {
        return h.StepUntil([&] { return AdvertsShown(h.engine()).size() == count; }, 5);
    }
};

TEST(AdvertRoom, TheLevelHudInEachTouchModeLeavesTheBannerItsStrip) {
    for (const Size size : kSizes) {
        for (TouchInputMode mode :
             {TouchInputMode::Buttons, TouchInputMode::SteeringWheel, TouchInputMode::Tilt}) {
            AdvertedGame g(size);
            pkg::vehicle::VehicleSettings::Get().touchInputMode = mode;
            ASSERT_TRUE(StartLevel(g.h.engine(), LevelChoice::Career(1), StartPress::Now));
            g.h.Step(2);
            if (auto* network = dynamic_cast<pkg::adsdk::LocalAdNetwork*>(AdSdk::Current()))
                if (network->Open()) network->CloseOpenAdvert();  // the start's interstitial
            ASSERT_TRUE(g.Showing(1)) << "the banner never came up";
            ExpectClearOfAdverts(g.h.engine(), {g.h.scene().Find("Gameplay Canvas")},
                                 Named(size) + " mode " + std::to_string(static_cast<int>(mode)));
        }
    }
}

TEST(AdvertRoom, TheLevelsPauseAndCompleteScreensLeaveBothAdvertsTheirRoom) {
    for (const Size size : kSizes) {
        AdvertedGame g(size);
        ASSERT_TRUE(StartLevel(g.h.engine(), LevelChoice::Career(1), StartPress::Now));
        g.h.Step(2);
        auto* network = dynamic_cast<pkg::adsdk::LocalAdNetwork*>(AdSdk::Current());
        ASSERT_NE(network, nullptr);
        if (network->Open()) network->CloseOpenAdvert();
        ASSERT_TRUE(g.Showing(1));
        // Paused with the back key, as a player pauses.
        g.h.input().QueueKey(eng::KeyCode::Escape, true);
        g.h.Step();
        g.h.input().QueueKey(eng::KeyCode::Escape, false);
        ASSERT_TRUE(g.Showing(2)) << "the rectangle comes with the pause screen";
        ExpectClearOfAdverts(g.h.engine(), {g.h.scene().Find("Pause Screen")},
                             Named(size) + " pause");
        ASSERT_TRUE(g.ui.Tap("Resume Button"));
        ASSERT_TRUE(g.Showing(1));
        ASSERT_NE(GameManager::ins, nullptr);
        GameManager::ins->LevelCompeleted();
        ASSERT_TRUE(g.h.StepUntil(
            [&] {
                if (network->Open()) network->CloseOpenAdvert();
                return test::Shown(g.h, "Row 3") && test::Shown(g.h, "Next Level Button") &&
                       AdvertsShown(g.h.engine()).size() == 2;
            },
            10));
        g.h.StepSeconds(1);  // the rows settle after their pop
        ExpectClearOfAdverts(g.h.engine(), {g.h.scene().Find("Level Complete Screen")},
                             Named(size) + " complete");
    }
}

TEST(AdvertRoom, TheMenuScreensShownWithAdvertsLeaveThemTheirRoom) {
    struct Screen {
        const char* name;
        const char* open;
        size_t adverts;  // on screen with it: the banner, and the rectangle some bring
        std::vector<const char*> roots;
    };
    const Screen screens[] = {
        {"drivers", "Drivers Button", 1, {"Drivers Panel", "Top Bar"}},
        {"settings", "Settings Button", 2, {"Settings Panel", "Career Screen"}},
    };
    for (const Size size : kSizes) {
        AdvertedGame g(size);
        ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
        for (const Screen& s : screens) {
            ASSERT_TRUE(g.ui.Tap(s.open)) << s.name;
            ASSERT_TRUE(g.Showing(s.adverts)) << s.name;
            std::vector<eng::GameObject*> roots;
            for (const char* r : s.roots) roots.push_back(g.h.scene().Find(r));
            ExpectClearOfAdverts(g.h.engine(), roots, Named(size) + " " + s.name);
            // Closed the way a player closes it, from the top bar or its own close button.
            if (std::string(s.name) == "settings")
                ASSERT_TRUE(g.ui.Tap("Settings Close Button"));
            else
                ASSERT_TRUE(g.ui.Tap(s.open));
            g.h.Step(2);
        }
        // The exit question, asked with the back key on the clean home screen.
        g.h.input().QueueKey(eng::KeyCode::Escape, true);
        g.h.Step();
        g.h.input().QueueKey(eng::KeyCode::Escape, false);
        ASSERT_TRUE(g.h.StepUntil([&] { return test::Shown(g.h, "Exit Panel"); }, 2));
        ASSERT_TRUE(g.Showing(2));
        ExpectClearOfAdverts(g.h.engine(),
                             {g.h.scene().Find("Exit Panel"), g.h.scene().Find("Career Screen")},
                             Named(size) + " exit");
        // Answered no, the corner the rectangle took is the company's again.
        ASSERT_TRUE(g.ui.Tap("Exit No Button"));
        g.h.Step(2);
        EXPECT_TRUE(test::Shown(g.h, "Company Button"));
        EXPECT_TRUE(test::Shown(g.h, "Company Name"));
    }
}

TEST(AdvertRoom, ARouteButtonKeepsItsLockAndItsTimeUnderItsNumber) {
    AdvertedGame g(kSizes[0]);
    ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
    ASSERT_TRUE(g.ui.Tap("Drivers Button"));
    eng::Canvas::ForceUpdateCanvases();
    int locks = 0;
    for (int level = 0; level < 20; ++level) {
        eng::GameObject* button = g.ui.Find("Route " + std::to_string(level));
        ASSERT_NE(button, nullptr) << level;
        const auto* number =
            button->transform()->Find("Label")->gameObject()->GetComponent<eng::Text>();
        const UiRect digits = InkOf(*number, *number->rectTransform());
        const UiRect face = eng::RectTransform::Of(button)->screenRect();
        EXPECT_TRUE(face.Contains(digits.min()) && face.Contains(digits.max())) << level;
        // The time shows in its own band when the route runs: that whole band is clear.
        const auto* clock = eng::RectTransform::Of(
            button->transform()->Find("Route Timer " + std::to_string(level))->gameObject());
        EXPECT_FALSE(Meet(digits, clock->screenRect())) << "the time over route " << level + 1;
        if (eng::Transform* lock = button->transform()->Find("Lock")) {
            ++locks;
            const auto* icon = lock->gameObject()->GetComponent<eng::Text>();
            const UiRect ink = InkOf(*icon, *icon->rectTransform());
            EXPECT_FALSE(Meet(digits, ink)) << "the lock over route " << level + 1;
        }
    }
    EXPECT_GT(locks, 0) << "a fresh company has routes still locked";
}

}  // namespace
