// Scroll views: drags move the content within its bounds, taps still reach buttons inside.
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class Scrolling : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        eng::Screen::ReportSize(1280, 720);  // a scale of 2/3: drags in pixels, content in units
        h.Build([&](eng::Scene& s) {
            eng::GameObject* c = uitest::MakeCanvas(s, "Canvas", 0, 1.0f);
            eng::GameObject* view =
                uitest::MakeBox(c->transform(), "Drivers View", {0.5f, 0.5f}, {0, 0}, {600, 600});
            view->AddComponent<eng::Mask>();
            scroll = view->AddComponent<eng::ScrollRect>();
            eng::GameObject* content = eng::CreateUiObject(s, "Content", view->transform());
            auto* crt = content->GetComponent<eng::RectTransform>();
            crt->anchorMin = {0, 1};
            crt->anchorMax = {1, 1};
            crt->pivot = {0.5f, 1};
            crt->sizeDelta = {0, 0};
            auto* column = content->AddComponent<eng::VerticalLayoutGroup>();
            column->controlChildCrossSize = true;
            content->AddComponent<eng::ContentSizeFitter>()->fitHeight = true;
            for (int i = 0; i < 9; ++i) {
                eng::Button* b = uitest::MakeButton(
                    content->transform(), uitest::Numbered("Card ", i), {0, 0}, {600, 200});
                b->onClick.AddListener([this, i] { clicked.push_back(i); });
            }
            scroll->content = crt;
        });
        eng::Canvas::ForceUpdateCanvases();
    }
    eng::ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(Scrolling, DragsMoveTheContentAndStopAtItsEnds) {
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f) << "starts showing the top";
    const float before = scroll->content->anchoredPosition.y;
    ui.Drag({640, 300}, {640, 500}, 4);  // 200 pixels up = 300 units
    EXPECT_NEAR(scroll->content->anchoredPosition.y - before, 300, 0.5f);
    // 1800 units of content in a 600-unit view: at most 1200 units of travel.
    ui.Drag({640, 170}, {640, 1000}, 4);
    EXPECT_NEAR(scroll->content->anchoredPosition.y - before, 1200, 0.5f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(scroll->content->anchoredPosition.y, before, 0.5f);
}

TEST_F(Scrolling, TapsClickCardsButDragsDoNot) {
    ui.TapAt({640, 360 + 200 - 67});  // the first card: top 200 units of the view
    ui.Drag({640, 360 + 133}, {640, 360 + 300}, 4);
    EXPECT_EQ(clicked, (std::vector<int>{0}));
    // Cards scrolled out of the view are clipped away and cannot be tapped there.
    EXPECT_EQ(eng::EventSystem::current->RaycastTop({640, 360 + 400}), nullptr);
}

}  // namespace
