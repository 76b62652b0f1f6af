#pragma once
// Every preference key the game reads or writes, in one place. Families are a prefix followed by
// a plain decimal index ("BusLockedStatus" + 12 is "BusLockedStatus12").
#include <string>

namespace keys {

inline constexpr const char* totalCash = "totalCash";
inline constexpr const char* currentUnlockedLevel = "currentUnlockedLevel";
inline constexpr const char* selectedDriver = "selectedDriver";
inline constexpr const char* IsDownloadingDone = "IsDownloadingDone";
inline constexpr const char* PlayerName = "PlayerName";
inline constexpr const char* DriverName = "DriverName";
inline constexpr const char* usedImage = "usedImage";
inline constexpr const char* FirstTime = "FirstTime?";
inline constexpr const char* PrivacyPolicyStatus = "PrivacyPolicyStatus";
inline constexpr const char* gyroSensi = "gyroSensi";
// The drivers' route timers: when their remaining times were saved (device seconds, as text),
// and the earnings of finished routes not yet collected.
inline constexpr const char* TimersSavedAt = "TimersSavedAt";
inline constexpr const char* rewardToBeCollected = "rewardToBeCollected";

// Shown instead of a stored name that is absent or empty.
inline constexpr const char* defaultPlayerName = "Company Name";
inline constexpr const char* defaultDriverName = "Driver Name";

inline std::string DriverHired(int driverId) {
    return "DriverHired" + std::to_string(driverId);
}
inline std::string AssignedDriverLevel(int level) {
    return "AssignedDriverLevel" + std::to_string(level);
}
inline std::string DriverAssignedToLevel(int level) {
    return "DriverAssignedToLevel" + std::to_string(level);
}
inline std::string TimerLevel(int level) {
    return "Timer_Level_" + std::to_string(level);
}
inline std::string BusLockedStatus(int bus) {
    return "BusLockedStatus" + std::to_string(bus);
}
inline std::string timeForLevelCompletion(int level) {
    return "timeForLevelCompletion" + std::to_string(level);
}

}  // namespace keys
