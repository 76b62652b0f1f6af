#pragma once
#include "engine/ui/RectTransform.h"

namespace eng {

/// Clips the children of its object to its rectangle, or to the ellipse inside it (the round
/// minimap). Touches outside the clip do not reach the children either.
class Mask final : public UiPart {
public:
    bool circle = false;
    /// Whether the object's own graphic is drawn (the clip applies either way).
    bool showMaskGraphic = true;
};

}  // namespace eng
