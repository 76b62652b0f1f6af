#include "engine/core/AssetPath.h"

#include <cstdlib>
#include <filesystem>

namespace eng {

std::string AssetRoot() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("CITYBUS_ASSETS"); env && *env) {
        std::string root = env;
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        return root;
    }
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // An installed game finds its data prefix from where its binary is, so a package unpacked
    // under any root works as well as one installed under /usr.
    std::error_code missing;
    if (const fs::path data = (exe.parent_path() / CITYBUS_INSTALLED_ASSETS).lexically_normal();
        !ec && fs::is_directory(data / "data", missing))
        return data.string();
    // Builds live in build/<preset>/... below the source tree's "assets" folder.
    if (!ec)
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path())
            if (fs::is_directory(dir / "assets" / "data", ec)) return (dir / "assets").string();
    return CITYBUS_SOURCE_ASSETS;
}

std::string AssetPath(std::string_view relative) {
    return AssetRoot() + "/" + std::string(relative);
}

}  // namespace eng
