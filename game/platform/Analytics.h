#pragma once
#include <string>
#include <string_view>

#include "packages/analytics/EventLog.h"

/// Where the game's analytics events go. With no service installed they are dropped.
struct Analytics {
    static void Install(pkg::analytics::EventLog* service);
    static pkg::analytics::EventLog* Service();
    static void LogEvent(std::string_view name);
    /// Logs the prefix followed by the number in plain decimal.
    static void LogEvent(std::string_view prefix, long long number) {
        LogEvent(std::string(prefix) + std::to_string(number));
    }
};
