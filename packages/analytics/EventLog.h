#pragma once
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace pkg::analytics {

/// An analytics service: it takes named events. Real SDK adapters derive from this too.
class EventLog {
public:
    virtual ~EventLog() = default;
    virtual void Log(std::string_view event) = 0;
};

/// Appends one line per event ("<UTC time> <event>") to a local file: the desktop stand-in for a
/// remote service.
class FileEventLog : public EventLog {
public:
    explicit FileEventLog(const std::string& path);
    void Log(std::string_view event) override;

private:
    std::ofstream out_;
};

/// Keeps events in memory, for tests.
class MemoryEventLog : public EventLog {
public:
    void Log(std::string_view event) override { events.emplace_back(event); }
    bool Saw(std::string_view event) const;
    std::vector<std::string> events;
};

}  // namespace pkg::analytics
