/*
 * Fills a fresh palette with the game's colours and copies it over the one in the shared theme.
 */
#include "game/core/GamePalette.h"

using eng::UiColor;

eng::Theme::Palette GamePalette() {
    eng::Theme::Palette p;
    p.primary = UiColor(0x2F80ED);
    p.primaryDark = UiColor(0x1C5DB8);
    p.accent = UiColor(0xFFB21E);
    p.accentDark = UiColor(0xD98200);
    p.success = UiColor(0x2DBE6C);
    p.successDark = UiColor(0x1E8E4F);
    p.danger = UiColor(0xF0564A);
    p.dangerDark = UiColor(0xB83228);
    p.panel = UiColor(0xFFFFFF);
    p.panelAlt = UiColor(0xF2F5FA);
    p.textDark = UiColor(0x1F2A44);
    p.textLight = UiColor(0xFFFFFF);
    p.textMuted = UiColor(0x7A869A);
    p.track = UiColor(0xDDE3EC);
    // Shadows and the veil are a deep navy rather than black, so they stay friendly.
    p.backdrop = UiColor(0x0B1530, 0.55f);
    // Both shadows use the backdrop's navy, with 0.35 in place of its 0.55.
    p.shadow = UiColor(0x0B1530, 0.35f);
    p.textShadow = UiColor(0x0B1530, 0.35f);
    p.selection = UiColor(0xE3EEFD);
    return p;
}

// The whole palette is replaced, so a colour GamePalette leaves unset takes the Palette default,
// not its earlier value.
void ApplyGamePalette() {
    eng::Theme::Get().palette = GamePalette();
}
