/*
 * Turns icon names into code points and UTF-8 text through a table parsed from the codepoints file
 * on the first lookup. Table and font live in function statics, so a failed load is kept and not
 * retried: with no file, every name gives 0 and an empty string.
 */
#include "engine/ui/Icons.h"

#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/ui/AssetPath.h"

namespace eng {

namespace {
const std::unordered_map<std::string, uint32_t>& Table() {
    static const std::unordered_map<std::string, uint32_t> table = [] {
        std::unordered_map<std::string, uint32_t> t;
        const std::string path = AssetPath("fonts/MaterialIcons-Regular.codepoints");
        std::ifstream in(path);
        if (!in) log::Error("ui: icon codepoints '{}' cannot be opened", path);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream row(line);
            std::string name, hex;
            if (!(row >> name >> hex)) continue;
            char* end = nullptr;
            const unsigned long cp = std::strtoul(hex.c_str(), &end, 16);
            // The whole word must parse as hex, so "e5cdz" is dropped. Zero is refused because
            // Codepoint() returns it for unknown names, and 0x110000 is the first value past
            // Unicode. If a name repeats, emplace keeps the first entry.
            if (end && *end == '\0' && cp > 0 && cp < 0x110000)
                t.emplace(name, static_cast<uint32_t>(cp));
        }
        return t;
    }();
    return table;
}
}  // namespace

std::shared_ptr<Font> Icons::IconFont() {
    static std::shared_ptr<Font> font = Font::FromAsset("fonts/MaterialIcons-Regular.ttf");
    return font;
}

uint32_t Icons::Codepoint(std::string_view name) {
    const auto& t = Table();
    if (auto it = t.find(std::string(name)); it != t.end()) return it->second;
    static std::unordered_set<std::string> warned;
    if (warned.insert(std::string(name)).second) log::Warn("ui: no icon named '{}'", name);
    return 0;
}

std::string Icons::Glyph(std::string_view name) {
    const uint32_t cp = Codepoint(name);
    return cp ? EncodeUtf8(cp) : std::string();
}

}  // namespace eng
