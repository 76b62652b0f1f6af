#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Font.h"

namespace eng {

/// Material Design icons by name ("pause", "home", "local_gas_station", ...), read from the
/// codepoints file shipped beside the icon font.
struct Icons {
    /// The icon font; null when the assets are missing.
    static std::shared_ptr<Font> IconFont();
    /// 0 (and a log line, once per name) for a name the font does not have.
    static uint32_t Codepoint(std::string_view name);
    /// The icon as UTF-8 text for a Text that uses IconFont(); empty when unknown.
    static std::string Glyph(std::string_view name);
};

}  // namespace eng
