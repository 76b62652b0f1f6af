/*
 * Appends time-stamped events to a file, and searches the events kept in memory.
 */
#include "packages/analytics/EventLog.h"

#include <algorithm>
#include <ctime>

namespace pkg::analytics {

FileEventLog::FileEventLog(const std::string& path) : out_(path, std::ios::app) {}

void FileEventLog::Log(std::string_view event) {
    if (!out_) return;
    char stamp[32];
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    out_ << stamp << ' ' << event << '\n';
    // Flushed per event, so lines already logged are handed to the system even if the program
    // crashes later.
    out_.flush();
}

bool MemoryEventLog::Saw(std::string_view event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
}

}  // namespace pkg::analytics
