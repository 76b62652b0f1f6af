#pragma once

namespace eng {
class Scene;
}

/// The game's icon: a rounded badge in the game's main blue with a darker lower edge, like the
/// menu buttons, and the white bus glyph of the icon font. Laid out in a square canvas of
/// kBadgeUnits that scales to any frame size, over a full-frame "Matte" image that the icon
/// renderer paints black and then white to recover the badge's transparency.
void BuildBusBadge(eng::Scene& scene);

/// The canvas side the badge is laid out in (canvas units).
inline constexpr float kBadgeUnits = 256;
