#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "tests/support/Harness.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace test {

/// Drives the UI like a player's finger: taps, drags and typing go through the input system and
/// the UI event system, so an inactive, non-interactable or covered control does not react.
class UiDriver {
public:
    explicit UiDriver(Harness& harness) : h_(harness) {}

    /// The active object with this name, or null.
    eng::GameObject* Find(std::string_view name) const;
    /// Centre of the named object's rectangle in screen pixels (after a layout pass).
    eng::Vec2 CenterOf(std::string_view name) const;

    /// Taps the centre of the named object (finger down one frame, up the next). Returns false,
    /// without tapping, when the object is missing or inactive; returns whether the tap landed
    /// on the object (or one of its children) rather than on something covering it.
    bool Tap(std::string_view name);
    /// A finger down at `from`, moved in `steps` frames to `to`, then lifted.
    void Drag(eng::Vec2 from, eng::Vec2 to, int steps = 5);
    /// Taps a screen point.
    void TapAt(eng::Vec2 screen);
    /// Drags the named slider's handle to a fraction (0..1) of its track.
    bool DragSlider(std::string_view name, float fraction);
    /// Taps the named input field, replaces its text by typing `text`, and presses Return when
    /// `submit` is set.
    bool Type(std::string_view name, std::string_view text, bool submit = true);
    /// Text of the named object's Text (or the first Text below it); empty when none.
    std::string ReadText(std::string_view name) const;

private:
    eng::RectTransform* Rect(std::string_view name) const;
    Harness& h_;
    int finger_ = 0;
};

}  // namespace test
