// The themed controls driven like a player would: input fields, sliders, toggles, drop-downs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using eng::Theme;

class Controls : public uitest::UiTest {
protected:
    // Builds the canvas on first use and then returns the same one, so all controls of a test
    // share it.
    eng::Transform* Canvas() {
        if (!canvas_)
            h.Build([&](eng::Scene& s) {
                canvas_ = Theme::Get().MakeCanvas(s, "Canvas")->transform();
            });
        return canvas_;
    }
    template <class F>
    auto Make(F&& f) {
        // decltype only takes the type of the call and does not run it. For the pointers the
        // makers return, `out` starts as null until the build step fills it.
        decltype(f(Canvas())) out{};
        h.Build([&](eng::Scene&) { out = f(Canvas()); });
        return out;
    }
    // Press and release go into separate frames, so two calls in a row with the same key count as
    // two presses.
    void Key(eng::KeyCode k) {
        h.input().QueueKey(k, true);
        h.Step();
        h.input().QueueKey(k, false);
        h.Step();
    }
    eng::Transform* canvas_ = nullptr;
};

TEST_F(Controls, InputFieldCapsTheLengthAndReportsTheEndOfAnEdit) {
    auto* field = Make([](eng::Transform* c) {
        return Theme::Get().MakeInputField(c, "Name", "Company", {600, 90});
    });
    // Counting the space, the first eight characters of "Sunny Bus Lines" are "Sunny Bu".
    field->characterLimit = 8;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

    ASSERT_TRUE(ui.Type("Name", "Sunny Bus Lines"));
    EXPECT_EQ(field->text(), "Sunny Bu");
    // The text arrives as one change, already cut to the limit, and not as one call per letter.
    EXPECT_EQ(changes, (std::vector<std::string>{"Sunny Bu"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Sunny Bu"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ui.ReadText("Text"), "Sunny Bu") << "the shown text follows the field";

    // Editing keys: delete the last two letters, step back over the space and type there.
    ASSERT_TRUE(ui.Tap("Name"));
    // End comes first so the result does not depend on where the tap put the caret. Two deletions
    // leave "Sunny ", the arrow moves before the space, and X makes "SunnyX ".
    Key(eng::KeyCode::End);
    Key(eng::KeyCode::Backspace);
    Key(eng::KeyCode::Backspace);
    Key(eng::KeyCode::LeftArrow);
    h.input().QueueText("X");
    h.Step();
    EXPECT_EQ(field->text(), "SunnyX ");
    // Tapping elsewhere ends the edit too.
    ui.TapAt({50, 50});
    EXPECT_EQ(ends.back(), "SunnyX ");
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_FALSE(field->isFocused());
}

namespace keyboard {
std::vector<bool> wanted;
// A named function, so that the same pointer can be given to Subscribe and later to Unsubscribe;
// it has no captures, hence the vector at namespace level.
void Record(bool on) {
    wanted.push_back(on);
}
}  // namespace keyboard

TEST_F(Controls, EditingAsksForTheOnScreenKeyboardAndLetsItGo) {
    Make([](eng::Transform* c) { return Theme::Get().MakeInputField(c, "Name", "", {600, 90}); });
    // The vector outlives a single test, so it is emptied before listening starts.
    keyboard::wanted.clear();
    eng::InputField::textInputWanted.Subscribe(&keyboard::Record);
    ui.Type("Name", "Bus", true);
    // The event is a static member and would go on calling Record in later tests.
    eng::InputField::textInputWanted.Unsubscribe(&keyboard::Record);
    EXPECT_EQ(keyboard::wanted, (std::vector<bool>{true, false}));
}

TEST_F(Controls, ALongEntrySlidesSoTheCaretStaysInTheBox) {
    auto* field = Make([](eng::Transform* c) {
        return Theme::Get().MakeInputField(c, "Name", "", {300, 90});
    });
    // The last argument leaves the edit open with the caret behind the last letter, which is what
    // pushes the text to the left.
    ASSERT_TRUE(ui.Type("Name", "Greater Metropolitan Transit", false));
    h.Step();
    eng::Transform* text = field->textComponent->transform();
    EXPECT_LT(text->localPosition().x, -50) << "the start of the text slid out to the left";
    h.input().QueueKey(eng::KeyCode::Home, true);
    h.Step(2);
    EXPECT_EQ(text->localPosition().x, 0) << "back home, the text starts at the left edge";
}

TEST_F(Controls, TypingReplacesWhatTheFieldHeld) {
    auto* field = Make([](eng::Transform* c) {
        return Theme::Get().MakeInputField(c, "Name", "", {600, 90});
    });
    // Fills the field beforehand; if typing added to this text, the result would hold both names.
    field->SetTextWithoutNotify("Company Name");
    ASSERT_TRUE(ui.Type("Name", "Sunny Lines"));
    EXPECT_EQ(field->text(), "Sunny Lines");
}

TEST_F(Controls, NonInteractableInputFieldTakesNoTyping) {
    auto* field = Make([](eng::Transform* c) {
        return Theme::Get().MakeInputField(c, "Name", "", {600, 90});
    });
    field->interactable = false;
    // The result of Type is not checked, since only the untouched text matters here.
    ui.Type("Name", "abc");
    EXPECT_EQ(field->text(), "");
}

TEST_F(Controls, SliderFollowsTheFingerWithinItsRange) {
    auto* slider = Make([](eng::Transform* c) {
        return Theme::Get().MakeSlider(c, "Volume", {800, 60}, 0);
    });
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->SetValueWithoutNotify(10);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    ASSERT_TRUE(ui.DragSlider("Volume", 0.25f));
    // A quarter of the way from 10 to 20 is 12.5; the tolerance allows for a drag that does not
    // land exactly there.
    EXPECT_NEAR(slider->value(), 12.5f, 0.05f);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back(), slider->value(), 1e-6f);
    // Beyond the end clamps to the maximum; whole numbers round.
    slider->wholeNumbers = true;
    // Unclamped, 1.4 of the range would give 24.
    ui.DragSlider("Volume", 1.4f);
    EXPECT_EQ(slider->value(), 20);
    slider->SetValue(13.6f);
    EXPECT_EQ(slider->value(), 14);
    // The fill reaches the handle.
    eng::Canvas::ForceUpdateCanvases();
    // The value 14 lies (14 - 10) / (20 - 10) = 0.4 along the range. The layout is forced first so
    // that the anchor is up to date.
    EXPECT_NEAR(slider->fillRect->anchorMax.x, 0.4f, 1e-5f);
    slider->interactable = false;
    // If the drag were accepted, it would bring the value down to 10.
    ui.DragSlider("Volume", 0);
    EXPECT_EQ(slider->value(), 14);
}

TEST_F(Controls, TogglesFlipAndAGroupKeepsOneOn) {
    eng::Toggle *a = nullptr, *b = nullptr;
    eng::ToggleGroup* group = nullptr;
    h.Build([&](eng::Scene&) {
        a = Theme::Get().MakeToggle(Canvas(), "Buttons Mode", "Buttons", true);
        b = Theme::Get().MakeToggle(Canvas(), "Wheel Mode", "Wheel", false);
        // Moved down by 200 so the two toggles do not overlap and each tap reaches the one it
        // names.
        b->gameObject()->GetComponent<eng::RectTransform>()->anchoredPosition = {0, -200};
        group = Canvas()->gameObject()->AddComponent<eng::ToggleGroup>();
    });
    std::vector<bool> aSeen;
    a->onValueChanged.AddListener([&](bool on) { aSeen.push_back(on); });
    // Without a group, a toggle that is on may be switched off by a tap; the group below takes
    // that away.
    ASSERT_TRUE(ui.Tap("Buttons Mode"));
    EXPECT_FALSE(a->isOn());
    ASSERT_TRUE(ui.Tap("Buttons Mode"));
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(aSeen, (std::vector<bool>{false, true}));

    a->SetGroup(group);
    b->SetGroup(group);
    ASSERT_TRUE(ui.Tap("Wheel Mode"));
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn()) << "turning one on turns the others off";
    ASSERT_TRUE(ui.Tap("Wheel Mode"));
    EXPECT_TRUE(b->isOn()) << "the group does not let the last one go off";
}

TEST_F(Controls, DropdownOpensAListAndPicksAnOption) {
    auto* d = Make([](eng::Transform* c) {
        return Theme::Get().MakeDropdown(c, "Quality", {"Low", "Medium", "High"}, {500, 90});
    });
    std::vector<int> picked;
    d->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
    EXPECT_EQ(ui.ReadText("Quality"), "Low");
    ASSERT_TRUE(ui.Tap("Quality"));
    ASSERT_TRUE(d->IsExpanded());
    ASSERT_EQ(d->ListItems().size(), 3u);
    // Index 2 is the third option, "High". The row is tapped by its object name, taken from the
    // open list.
    ASSERT_TRUE(ui.Tap(d->ListItems()[2]->name()));
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(ui.ReadText("Quality"), "High");
    // Opening and tapping beside the list closes it without a change.
    ASSERT_TRUE(ui.Tap("Quality"));
    ui.TapAt({30, 1050});
    EXPECT_FALSE(d->IsExpanded());
    // Only the pick was reported: neither opening the list nor closing it from outside calls the
    // listener.
    EXPECT_EQ(picked, (std::vector<int>{2}));
}

TEST_F(Controls, ThemedShapesAndTextShareOneBatch) {
    h.Build([&](eng::Scene&) {
        const Theme& t = Theme::Get();
        t.MakeTextButton(Canvas(), "Play", "PLAY", t.palette.success, t.palette.successDark,
                         {300, 100});
        t.MakeIconButton(Canvas(), "Home", "home", t.palette.primary, t.palette.primaryDark, 100);
        t.MakeFillBar(Canvas(), "Fuel", {300, 40}, t.palette.success, 0.5f);
        t.MakeLabel(Canvas(), "Caption", "Fuel", Theme::TextStyle::Caption);
    });
    const eng::UiDrawList& list = eng::UiSystem::Current()->BuildDrawList(1920, 1080);
    // A quad takes 6 indices, so this asks for more than 10 quads and keeps the single batch below
    // from passing on a nearly empty list.
    EXPECT_GT(list.indices().size(), 6u * 10);
    EXPECT_EQ(list.commands().size(), 1u)
        << "panels, icons and labels all come from the shared atlas";
}

}  // namespace
