#pragma once
#include "engine/ui/RectTransform.h"

namespace eng {

/// A screen-space overlay UI root. A root canvas covers the screen and scales its content from
/// the reference resolution: the scale blends the width ratio and the height ratio in log space
/// by matchWidthOrHeight (0 = match width, 1 = match height), like a mobile canvas scaler.
/// A canvas nested in another one draws in its parent's order unless overrideSorting is set,
/// then it draws (and takes touches) by its own sortingOrder.
class Canvas final : public UiPart {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    bool scaleWithScreenSize = true;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    /// Instead of matching: the whole reference area always fits (the smaller of the two
    /// ratios), so screens narrower or wider than 16:9 only gain room around the layout.
    bool expand = false;

    /// Canvas units to screen pixels for a screen of this size.
    float ScaleFor(Vec2 screen) const;
    /// The scale on the current screen (eng::Screen).
    float scaleFactor() const;
    /// True when no canvas is above this one.
    bool isRootCanvas() const;
    /// Runs the UI layout pass now, so rectangles read right after changes are current.
    static void ForceUpdateCanvases();

protected:
    void EngineEnable() override;
    void EngineDisable() override;
};

/// Fades and gates a subtree: alpha multiplies every graphic below, interactable false makes
/// every selectable below non-interactable, blocksRaycasts false lets touches pass through.
class CanvasGroup final : public UiPart {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Starts fresh instead of combining with the groups above.
    bool ignoreParentGroups = false;
};

}  // namespace eng
