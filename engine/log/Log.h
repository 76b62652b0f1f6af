#pragma once
#include <string>

#include <spdlog/spdlog.h>

namespace eng::log {

/// Developer log: stderr plus, once OpenFile() was called, a log file. Never shown to the player.
spdlog::logger& Logger();
/// Also writes every line to `path` (truncated at start). Safe to call more than once.
void OpenFile(const std::string& path);
/// Quiet mode for tests and benchmarks: only errors reach stderr.
void SetQuiet(bool quiet);

template <class... Args>
void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Logger().info(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Logger().warn(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Logger().error(fmt, std::forward<Args>(args)...);
}

}  // namespace eng::log
