/*
 * Draws the local advert network's state on a canvas of its own: strips for banners, and one
 * full-screen panel with a title, a countdown and a close button. Build creates all the objects
 * once, hidden, and Update then sets them from what the network reports, so no advert state is
 * stored here. The close button only tells the network; the panel goes away when a later Update
 * finds no advert open. Just the network's address is kept, so it must stay alive while the
 * overlay updates.
 */
#include "packages/adsdk/LocalAdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

namespace pkg::adsdk {

namespace {
// The most banners that can be drawn at once; Update skips loaded, visible ones beyond this.
constexpr int kStrips = 4;

// Anchors run from 0 to 1 with y pointing up, so TopRight is {1, 1} and Bottom is {0.5, 0}.
eng::Vec2 AnchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    // Reached only by a value outside the enum, which is placed like Bottom.
    return {0.5f, 0};
}

// Callers use the result unchecked, so pass only components that sit on UI objects.
eng::RectTransform* Rt(eng::Component* c) {
    return c->gameObject()->GetComponent<eng::RectTransform>();
}
}  // namespace

LocalAdOverlay* LocalAdOverlay::Build(eng::Engine& engine, LocalAdNetwork& network) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::Scene& scene = engine.scenes().activeScene();
    eng::GameObject* canvas = t.MakeCanvas(scene, "Local Advert Overlay", 1000);
    // The canvas is made in whichever scene is active now, and this keeps it through later scene
    // loads.
    engine.scenes().DontDestroyOnLoad(canvas);
    auto* overlay = canvas->AddComponent<LocalAdOverlay>();
    overlay->network = &network;

    for (int i = 0; i < kStrips; ++i) {
        eng::GameObject* strip =
            eng::CreateUiObject(scene, "Test Banner " + std::to_string(i), canvas->transform());
        auto* image = strip->AddComponent<eng::Image>();
        image->color = eng::Vec4(0.95f, 0.85f, 0.2f, 1);
        // Seen, not touched: a strip never takes a press meant for the game beneath it.
        image->raycastTarget = false;
        eng::Text* label = t.MakeLabel(strip->transform(), "Test Banner Label", "",
                                       eng::Theme::TextStyle::Caption);
        Rt(label)->Stretch();
        label->raycastTarget = false;
        label->color = p.textDark;
        strip->SetActive(false);
        // Both lists grow together, so one index gives a strip and its own label; Update relies on
        // that.
        overlay->strips.emplace_back(strip);
        overlay->stripLabels.emplace_back(label);
    }

    eng::GameObject* full = eng::CreateUiObject(scene, "Test Advert", canvas->transform());
    full->GetComponent<eng::RectTransform>()->Stretch();
    full->AddComponent<eng::Image>()->color = eng::Vec4(0.08f, 0.1f, 0.16f, 1);
    overlay->title = t.MakeLabel(full->transform(), "Test Advert Title", "Test advert",
                                 eng::Theme::TextStyle::Title);
    Rt(overlay->title.Get())->Place({0.5f, 0.5f}, {0, 80}, {1400, 160});
    overlay->title->color = p.textLight;
    overlay->countdown =
        t.MakeLabel(full->transform(), "Test Advert Countdown", "", eng::Theme::TextStyle::Heading);
    Rt(overlay->countdown.Get())->Place({0.5f, 0.5f}, {0, -60}, {1400, 100});
    overlay->countdown->color = p.textLight;
    eng::Button* close = t.MakeIconButton(full->transform(), "Test Advert Close Button", "close",
                                          p.danger, p.dangerDark, 120);
    Rt(close)->Place({1, 1}, {-90, -90}, {120, 120});
    // The raw capture holds because the button sits under the overlay's own canvas. The network is
    // looked up at press time, so a press does nothing once the pointer is cleared.
    close->onClick.AddListener([overlay] {
        if (overlay->network) overlay->network->CloseOpenAdvert();
    });
    full->SetActive(false);
    overlay->fullScreen = full;
    return overlay;
}

void LocalAdOverlay::Update() {
    if (!network) return;
    const auto open = network->Open();
    if (auto* full = fullScreen.Get()) full->SetActive(open.has_value());
    if (open) {
        if (auto* t = title.Get())
            t->text = std::string("Test advert (") + ToString(open->format) + ")";
        if (auto* c = countdown.Get()) {
            // With openSeconds 5, opened at 10 and now 12.3, 2.7 seconds are left and the text
            // shows "3 s". Rounding up keeps "0 s" until the time has run out, and the clamp stops
            // it going negative.
            const double left = open->openSeconds - (network->Now() - open->openedAt);
            const std::string seconds =
                std::to_string(static_cast<int>(std::ceil(std::max(0.0, left)))) + " s";
            // A rewarded advert pays only when watched to the end: say so on the countdown.
            c->text = open->openSeconds < 0                ? std::string("Close it when you like")
                      : open->format == AdFormat::Rewarded ? "Reward in " + seconds
                                                           : "Closes in " + seconds;
        }
    }
    // Counts the strips taken so far, so hidden or unloaded banners leave no gaps and a banner may
    // move to another strip between frames.
    size_t used = 0;
    for (const BannerState& b : network->Banners()) {
        if (!b.visible || !b.loaded || used >= strips.size()) continue;
        eng::GameObject* strip = strips[used].Get();
        if (!strip) continue;
        const bool rect = b.size == AdSize::MediumRectangle;
        // The same footprint the game's screens keep free, so the strip fills just that room: 400
        // x 333 for a rectangle, 728 x 90 for a banner.
        const AdFootprint room = FootprintOf(b.size);
        const eng::Vec2 size(room.width, room.height);
        const eng::Vec2 anchor = AnchorOf(b.position);
        strip->GetComponent<eng::RectTransform>()->Place(anchor, {0, 0}, size);
        if (auto* label = stripLabels[used].Get())
            label->text = rect ? "Test rectangle advert" : "Test banner advert";
        strip->SetActive(true);
        ++used;
    }
    // Clears strips left over from an earlier frame: with one banner showing, strips 1 to 3 are
    // switched off.
    for (size_t i = used; i < strips.size(); ++i)
        if (auto* s = strips[i].Get()) s->SetActive(false);
}

}  // namespace pkg::adsdk
