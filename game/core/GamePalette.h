#pragma once
#include "engine/ui/Theme.h"

/// The game's bright, friendly colours: a sky blue for the main actions, warm yellow for
/// highlights, green for go, red for warnings, white panels and dark navy text and shadows.
eng::Theme::Palette GamePalette();

/// Paints every screen built from now on in the game's colours (boot and demos call it once).
void ApplyGamePalette();
