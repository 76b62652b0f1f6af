/*
 * Forwards event names to one installed log, held by a plain pointer; installing null makes events
 * drop again.
 */
#include "game/platform/Analytics.h"

namespace {
pkg::analytics::EventLog* g_service = nullptr;
}

void Analytics::Install(pkg::analytics::EventLog* service) {
    g_service = service;
}
pkg::analytics::EventLog* Analytics::Service() {
    return g_service;
}
void Analytics::LogEvent(std::string_view name) {
    if (g_service) g_service->Log(name);
}
