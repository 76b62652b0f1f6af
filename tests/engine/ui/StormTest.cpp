// Many fingers tapping and dragging at random over the demo screen: the drop-down opens and
// closes, fields focus and blur, sliders move; nothing may break and the state stays sound.
#include <gtest/gtest.h>

#include <random>

#include "app/demos/UiDemo.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// Plays 400 frames of seeded random touch input into the demo scene and checks the state after
// each one. Every frame queues one press, move or release, steps the harness, then looks at the
// selected object, the slider's range and the focused field. The local list of pressed fingers
// ties the frames together: presses append to it, moves update a position in it, releases take
// from its front. Counters gathered on the way show at the end that the input reached the
// controls.
class Storm : public uitest::UiTest {};

TEST_F(Storm, RandomTouchesKeepTheUiConsistent) {
    h.Load("UiDemo", app::BuildUiDemo);
    // The fixed seed replays the same storm on each run of one build; another standard library may
    // turn the same seed into other touches.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 1920), y(0, 1080);
    std::uniform_int_distribution<int> action(0, 9);
    auto* volume = h.scene().Find("Volume Slider")->GetComponent<eng::Slider>();
    auto* steering = h.scene().Find("Steering Dropdown")->GetComponent<eng::Dropdown>();
    const float startVolume = volume->value();
    int expandedFrames = 0, focusedFrames = 0;
    int nextFinger = 0;
    std::vector<std::pair<int, eng::Vec2>> down;
    for (int frame = 0; frame < 400; ++frame) {
        const int a = action(rng);
        // Actions 0 to 2 press, 3 to 6 move and 7 to 9 release. With no finger down any action
        // presses, so the modulo and front() below never meet an empty list.
        if (a < 3 || down.empty()) {
            // Half the fingers land near a control, the rest anywhere.
            static const char* targets[] = {"Volume Slider", "Steering Dropdown",
                                            "Company Input", "Auto Gears Toggle",
                                            "Play Button",   "Item 2: Tilt"};
            eng::Vec2 p{x(rng), y(rng)};
            if (a < 2) {
                const eng::Vec2 c = ui.CenterOf(targets[static_cast<size_t>(frame) % 6]);
                // A negative x keeps the random point. Otherwise the press lands within about 29
                // pixels across and 16 up or down of the centre.
                if (c.x >= 0) p = c + eng::Vec2(x(rng) - 960, y(rng) - 540) * 0.03f;
            }
            h.input().QueueTouch(nextFinger, p, true, false);
            down.push_back({nextFinger++, p});
        } else if (a < 7) {
            // Bound by reference, so the moved position is kept for this finger's next move or its
            // release. With two fingers down, action 5 moves the one at index 1.
            auto& [id, p] = down[static_cast<size_t>(a) % down.size()];
            p += eng::Vec2(x(rng) - 960, y(rng) - 540) * 0.1f;
            h.input().QueueTouch(id, p, false, false);
        } else {
            h.input().QueueTouch(down.front().first, down.front().second, false, true);
            down.erase(down.begin());
        }
        if (frame % 50 == 25) h.input().QueueText("ab");
        h.Step();

        eng::GameObject* selected = eng::EventSystem::current->currentSelectedGameObject();
        if (selected) {
            ASSERT_TRUE(selected->activeInHierarchy());
            ASSERT_NE(selected->GetComponent<eng::Selectable>(), nullptr);
        }
        ASSERT_GE(volume->value(), volume->minValue);
        ASSERT_LE(volume->value(), volume->maxValue);
        if (eng::InputField* f = eng::InputField::focusedField()) {
            ASSERT_LE(f->text().size(), 20u);
            ++focusedFrames;
        }
        expandedFrames += steering->IsExpanded() ? 1 : 0;
    }
    // The storm did reach the controls it is meant to shake.
    EXPECT_GT(expandedFrames, 0);
    EXPECT_GT(focusedFrames, 0);
    // Without these three checks, touches that missed every control would pass the loop unnoticed.
    EXPECT_NE(volume->value(), startVolume);
}

}  // namespace
