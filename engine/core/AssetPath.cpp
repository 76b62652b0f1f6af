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
    // Builds live in build/<preset>/...; an installed game keeps assets beside its binary.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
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
