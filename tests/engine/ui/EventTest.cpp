// Pointer events through the event system: what a tap hits, what fires, listeners changed at run
// time, the current selection and drag sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DestroyQueue.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using eng::Vec2;

class Events : public uitest::UiTest {
protected:
    /// Two overlapping buttons: "Back" (left) and "Front" (right, drawn later, on top).
    void BuildPair() {
        h.Build([&](eng::Scene& s) {
            canvas = uitest::MakeCanvas(s, "Canvas");
            back = uitest::MakeButton(canvas->transform(), "Back", {-50, 0}, {200, 100});
            front = uitest::MakeButton(canvas->transform(), "Front", {50, 0}, {200, 100});
        });
        back->onClick.AddListener([this] { clicks.push_back("Back"); });
        front->onClick.AddListener([this] { clicks.push_back("Front"); });
    }
    eng::GameObject* canvas = nullptr;
    eng::Button* back = nullptr;
    eng::Button* front = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(Events, TheTopmostElementTakesTheTap) {
    BuildPair();
    ui.TapAt({960, 540});        // inside both: the later sibling is on top
    ui.TapAt({960 - 130, 540});  // only the back one is there
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));
}

TEST_F(Events, CoversDecideWhetherTouchesPassThrough) {
    BuildPair();
    const Vec2 overlap{960, 540};
    auto frontImage = front->gameObject()->GetComponent<eng::Image>();

    // A graphic that is no raycast target lets the tap through to the button below.
    frontImage->raycastTarget = false;
    ui.TapAt(overlap);
    frontImage->raycastTarget = true;
    // A non-interactable button still covers what is under it, and does not fire itself.
    front->interactable = false;
    ui.TapAt(overlap);
    front->interactable = true;
    // A canvas group that does not block lets touches through its whole subtree.
    auto* group = front->gameObject()->AddComponent<eng::CanvasGroup>();
    group->blocksRaycasts = false;
    ui.TapAt(overlap);
    group->blocksRaycasts = true;
    // One that is not interactable blocks but disables the buttons under it.
    group->interactable = false;
    ui.TapAt(overlap);
    h.Step();
    EXPECT_FALSE(front->IsInteractable());
    EXPECT_EQ(front->StateColor(), front->disabledColor);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Back"}));
}

TEST_F(Events, InactiveOrCoveredButtonsDoNotFireThroughTheDriver) {
    BuildPair();
    EXPECT_FALSE(ui.Tap("Back"));  // its centre is under the front button, which takes the tap
    front->gameObject()->SetActive(false);
    EXPECT_TRUE(ui.Tap("Back"));
    EXPECT_FALSE(ui.Tap("Front"));  // inactive: not found, nothing tapped
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));
}

TEST_F(Events, ADestroyedCoverStopsTakingTouchesAtOnce) {
    BuildPair();
    eng::Canvas::ForceUpdateCanvases();
    ASSERT_EQ(eng::EventSystem::current->RaycastTop({960, 540}), front->gameObject());
    eng::Destroy(front->gameObject());
    h.Step();  // freed at the end of this frame
    EXPECT_EQ(eng::EventSystem::current->RaycastTop({960, 540}), back->gameObject());
    ui.TapAt({960, 540});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));
}

TEST_F(Events, CanvasSortingOrderBeatsHierarchyOrder) {
    eng::Button* low = nullptr;
    eng::Button* high = nullptr;
    eng::Button* nested = nullptr;
    h.Build([&](eng::Scene& s) {
        // The high canvas is created first, so only its sorting order can put it on top.
        high = uitest::MakeButton(uitest::MakeCanvas(s, "High", 10)->transform(), "High Button",
                                  {0, 0}, {100, 100});
        eng::GameObject* lowCanvas = uitest::MakeCanvas(s, "Low", 0);
        low = uitest::MakeButton(lowCanvas->transform(), "Low Button", {300, 0}, {100, 100});
        // A nested canvas with its own order lifts its button above a later sibling.
        eng::GameObject* holder =
            uitest::MakeBox(lowCanvas->transform(), "Holder", {0.5f, 0.5f}, {600, 0}, {100, 100});
        auto* c = holder->AddComponent<eng::Canvas>();
        c->overrideSorting = true;
        c->sortingOrder = 5;
        nested = holder->AddComponent<eng::Button>();
        uitest::MakeButton(lowCanvas->transform(), "Later Sibling", {600, 0}, {100, 100});
        uitest::MakeButton(lowCanvas->transform(), "Over High", {0, 0}, {100, 100});
    });
    std::vector<std::string> clicks;
    low->onClick.AddListener([&] { clicks.push_back("low"); });
    high->onClick.AddListener([&] { clicks.push_back("high"); });
    nested->onClick.AddListener([&] { clicks.push_back("nested"); });
    ui.TapAt({960, 540});
    ui.TapAt({960 + 300, 540});
    ui.TapAt({960 + 600, 540});
    EXPECT_EQ(clicks, (std::vector<std::string>{"high", "low", "nested"}));
}

TEST_F(Events, ClickListenersSwappedInsideAHandlerTakeEffectOnTheNextClick) {
    BuildPair();
    std::vector<std::string> calls;
    front->onClick.RemoveAllListeners();
    front->onClick.AddPersistentListener([&] { calls.push_back("scene"); });
    front->onClick.AddListener([&] {
        calls.push_back("first");
        // The usual run-time rewiring: drop every code listener, add the new one.
        front->onClick.RemoveAllListeners();
        front->onClick.AddListener([&] { calls.push_back("second"); });
    });
    ASSERT_TRUE(ui.Tap("Front"));
    ASSERT_TRUE(ui.Tap("Front"));
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "first", "scene", "second"}));

    // A trigger pressing the button from code runs the listeners even while it is disabled.
    front->interactable = false;
    calls.clear();
    front->onClick.Invoke();
    ui.Tap("Front");
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "second"}));
}

TEST_F(Events, AClickHandlerSeesThePressedButtonAsTheSelection) {
    BuildPair();
    eng::GameObject* seen = nullptr;
    back->onClick.AddListener(
        [&] { seen = eng::EventSystem::current->currentSelectedGameObject(); });
    ui.TapAt({960 - 130, 540});
    EXPECT_EQ(seen, back->gameObject());
    EXPECT_EQ(eng::EventSystem::current->currentSelectedGameObject(), back->gameObject());
    ui.TapAt({100, 100});  // empty space clears it
    EXPECT_EQ(eng::EventSystem::current->currentSelectedGameObject(), nullptr);
}

/// A touch area like the game's look pad: records the pointer events it gets.
class TouchPad : public eng::Behaviour,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler,
                 public eng::IBeginDragHandler,
                 public eng::IDragHandler,
                 public eng::IEndDragHandler {
public:
    void OnPointerDown(eng::PointerEventData& e) override {
        log.push_back(uitest::Numbered("down ", e.pointerId));
    }
    void OnPointerUp(eng::PointerEventData&) override { log.push_back("up"); }
    void OnBeginDrag(eng::PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(eng::PointerEventData& e) override { moved += e.delta; }
    void OnEndDrag(eng::PointerEventData&) override { log.push_back("end"); }
    std::vector<std::string> log;
    Vec2 moved{0, 0};
};

TEST_F(Events, DragsReachTheAreaPressedUntilTheFingerLifts) {
    TouchPad* pad = nullptr;
    eng::Button* button = nullptr;
    h.Build([&](eng::Scene& s) {
        eng::GameObject* c = uitest::MakeCanvas(s, "Canvas");
        eng::GameObject* area = uitest::MakeBox(c->transform(), "Pad", {0, 0}, {0, 0}, {800, 800});
        pad = area->AddComponent<TouchPad>();
        button = uitest::MakeButton(c->transform(), "Button", {500, 0}, {100, 100});
    });
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The finger leaves the pad on its way; the pad keeps the drag.
    ui.Drag({100, 100}, {1100, 300}, 4);
    EXPECT_EQ(pad->log, (std::vector<std::string>{"down 0", "begin", "up", "end"}));
    EXPECT_NEAR(pad->moved.x, 1000, 1e-3f);
    EXPECT_NEAR(pad->moved.y, 200, 1e-3f);
    // Pressing a button and sliding off it before lifting is no click.
    ui.Drag({1460, 540}, {1800, 900}, 3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Events, TheMouseIsAPointerToo) {
    BuildPair();
    h.input().QueueMouseMove({960 - 130, 540});
    h.Step();
    EXPECT_TRUE(back->isHovered());
    h.input().QueueMouseButton(eng::MouseButton::Left, true);
    h.Step();
    EXPECT_TRUE(back->isPressed());
    EXPECT_EQ(back->StateColor(), back->pressedColor);
    // The face fades toward the pressed tint over a few frames rather than jumping.
    const eng::Graphic* face = back->gameObject()->GetComponent<eng::Image>();
    EXPECT_GT(face->tint().x, back->pressedColor.x + 0.01f);
    h.Step(12);
    EXPECT_NEAR(face->tint().x, back->pressedColor.x, 0.01f);
    h.input().QueueMouseButton(eng::MouseButton::Left, false);
    h.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));
    EXPECT_TRUE(eng::EventSystem::current->IsPointerOverGameObject(-1));
}

}  // namespace
