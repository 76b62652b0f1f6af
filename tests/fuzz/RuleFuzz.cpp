// libFuzzer target: the link rule (eng::IsWebLink) and the content path rule
// (pkg::content::IsSafeRelativePath) on any bytes. Beside not crashing, what each rule accepts
// must keep the promises the rest of the game relies on; a broken promise traps.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/UrlRule.h"
#include "packages/content/ContentLoader.h"

namespace {

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

void CheckLink(std::string_view s) {
    if (!eng::IsWebLink(s)) return;
    // Only web schemes, a host that cannot pass for an option, and nothing a shell or a log
    // line would read differently.
    Check(s.starts_with("http://") || s.starts_with("https://"));
    const std::string_view rest = s.substr(s.find("://") + 3);
    Check(!rest.empty() && rest.front() != '-' && rest.front() != '/');
    for (unsigned char c : s) Check(c > 0x20 && c != 0x7f && c != '\\');
    Check(rest.substr(0, rest.find_first_of("/?#")).find('@') == std::string_view::npos);
    Check(pkg::content::IsHttpAddress(s));
}

void CheckPath(std::string_view s) {
    if (!pkg::content::IsSafeRelativePath(s)) return;
    // Joined to a folder and normalised, a safe path never leaves that folder.
    const std::filesystem::path root = "/content";
    const std::filesystem::path joined = (root / std::filesystem::path(s)).lexically_normal();
    const std::filesystem::path rel = joined.lexically_relative(root);
    Check(!rel.empty() && *rel.begin() != "..");
    Check(!pkg::content::IsHttpAddress(s));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view s(reinterpret_cast<const char*>(data), size);
    CheckLink(s);
    CheckPath(s);
    return 0;
}
