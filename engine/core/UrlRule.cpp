/*
 * Decides whether a string is an acceptable web link by checking its length, its scheme, every
 * byte, and then the characters of its host.
 */
#include "engine/core/UrlRule.h"

namespace eng {

namespace {
constexpr size_t kMaxLinkBytes = 2048;

bool HostChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == ':' || c == '[' || c == ']';
}
}  // namespace

bool IsWebLink(std::string_view url) {
    if (url.size() > kMaxLinkBytes) return false;
    std::string_view rest;
    if (url.substr(0, 7) == "http://")
        rest = url.substr(7);
    else if (url.substr(0, 8) == "https://")
        rest = url.substr(8);
    else
        return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f || c == '\\') return false;
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    // A leading '-' would read as an option to the browser opener; '@' hides the real host.
    if (host.empty() || host.front() == '-' || host.front() == '.' || host.front() == ':')
        return false;
    // Stricter than the check above: bytes from 0x80 up may appear in the path but not in the
    // host.
    for (unsigned char c : host)
        if (!HostChar(c)) return false;
    return true;
}

}  // namespace eng
