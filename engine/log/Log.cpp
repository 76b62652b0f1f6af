/*
 * Keeps one shared logger, made on first use with a stderr sink, to which OpenFile can append a
 * file sink.
 */
#include "engine/log/Log.h"

#include <memory>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace eng::log {

namespace {
std::shared_ptr<spdlog::logger> Make() {
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
    auto logger = std::make_shared<spdlog::logger>("game", sink);
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::warn);
    return logger;
}
std::shared_ptr<spdlog::logger>& Instance() {
    static std::shared_ptr<spdlog::logger> logger = Make();
    return logger;
}
std::string& OpenPath() {
    static std::string path;
    return path;
}
}  // namespace

spdlog::logger& Logger() {
    return *Instance();
}

void OpenFile(const std::string& path) {
    // Opening the same file again would truncate it and add a second sink for it.
    if (OpenPath() == path) return;
    try {
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, true);
        // The logger's pattern went to the sinks it had at that time, so this later one needs its
        // own.
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        Instance()->sinks().push_back(file);
        // Recorded only after success, so a failed path can be tried again.
        OpenPath() = path;
    } catch (const spdlog::spdlog_ex& e) {
        Instance()->error("cannot open the log file {}: {}", path, e.what());
    }
}

void SetQuiet(bool quiet) {
    // The stderr sink stays at the front because files are appended; trace lets through whatever
    // passes the logger's own info level.
    Instance()->sinks().front()->set_level(quiet ? spdlog::level::err : spdlog::level::trace);
}

}  // namespace eng::log
