#pragma once
#include <string_view>

namespace eng {

/// The one rule for web links the game follows or fetches (the content loader's downloads, the
/// network module's requests and Application::OpenURL): "http://" or "https://" in lower case,
/// then a host made of letters, digits, '.', '-', ':' (a port) or a bracketed IPv6 address,
/// not starting with '-' or '.', with no user name ('@'), then an optional path, query or
/// fragment; no spaces, backslashes or control characters anywhere, and at most 2048 bytes.
bool IsWebLink(std::string_view url);

}  // namespace eng
