/*
 * Returns one fixed text put together from string literals. It reads no bindings, so a key changed
 * elsewhere does not show up here until a row is edited. ParseOptions gives the text to CLI11 as
 * the footer of its help, so it is printed on --help and again after the message for a bad option.
 */
#include "app/Controls.h"

namespace app {

// Read from the places that poll input: packages/vehicle (driving, gears), game/bus (the HUD
// buttons' keys), game/level and game/menu (Escape), app/WindowLoop (F11), engine/ui (pointer,
// wheel) and game/level (the two developer shortcuts).
std::string ControlsHelp() {
    // The compiler joins these pieces into one string, so a row without its own newline would run
    // into the next. Descriptions start after 23 characters: "  F11" takes 5 and gets 18 spaces.
    return "\nKeys:\n"
           "  W, Up arrow          accelerate (in reverse: brake)\n"
           "  S, Down arrow        brake; held at a standstill it engages reverse\n"
           "  A, Left arrow        steer left\n"
           "  D, Right arrow       steer right\n"
           "  Space                handbrake\n"
           "  F                    head lights\n"
           "  Q, E                 left, right indicator\n"
           "  X                    hazard lights\n"
           "  C                    driver's view\n"
           "  H                    horn\n"
           "  Escape               pause a level, and resume; in the menu, ask to quit\n"
           "  Left Shift           shift up (with automatic gears off in the settings)\n"
           "  Left Ctrl            shift down (with automatic gears off in the settings)\n"
           "  F11                  full screen on and off (in a window)\n"
           "  Mouse, touch         menus and on-screen buttons; the wheel scrolls lists\n"
           "  J                    developer shortcut: complete the level\n"
           "  Minus                developer shortcut: look up the route line again\n"
           "\nGame controller:\n"
           "  Right trigger        accelerate (in reverse: brake)\n"
           "  Left trigger         brake; held at a standstill it engages reverse\n"
           "  Left stick           steer\n"
           "  A (bottom button)    handbrake\n"
           "  Y (top button)       horn\n";
}

}  // namespace app
