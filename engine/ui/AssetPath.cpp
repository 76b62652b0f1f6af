/*
 * Builds asset paths from a root looked up anew on each call: a non-empty CITYBUS_ASSETS, else an
 * existing assets folder two levels above the executable's folder, else the compiled-in path.
 */
#include "engine/ui/AssetPath.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {

namespace {
bool IsDir(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}
}  // namespace

std::string AssetRoot() {
    if (const char* env = std::getenv("CITYBUS_ASSETS"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path() / ".." / ".." / "assets";
        if (IsDir(beside)) return std::filesystem::weakly_canonical(beside, ec).string();
    }
    return CITYBUS_SOURCE_ASSETS;
}

std::string AssetPath(std::string_view relative) {
    std::string root = AssetRoot();
    // Drops one trailing slash, so "/data/" and "/data" both give "/data/x".
    if (!root.empty() && root.back() == '/') root.pop_back();
    return root + "/" + std::string(relative);
}

}  // namespace eng
