// Draws the game's launcher icon with the game's own UI code and writes it in the hicolor
// theme's sizes: citybus-<size>.png in the folder given (tools/make-icons passes assets/icons).
#include <stb/stb_image_write.h>

#include <cstdio>
#include <string>

#include "engine/log/Log.h"
#include "tools/icon/BadgeRender.h"
#include "tools/icon/IconSizes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    eng::log::SetQuiet(true);
    for (int size : kIconSizes) {
        const std::vector<uint8_t> icon = RenderBusBadge(size);
        if (icon.empty()) {
            std::fprintf(stderr, "error: no offscreen GL to draw the icon with\n");
            return 1;
        }
        const std::string path = std::string(argv[1]) + "/citybus-" + std::to_string(size) + ".png";
        if (!stbi_write_png(path.c_str(), size, size, 4, icon.data(), size * 4)) {
            std::fprintf(stderr, "error: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
