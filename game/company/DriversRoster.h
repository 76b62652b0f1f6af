#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

/// A picture drawn from the icon font: a glyph name and its colour (driver portraits and faces,
/// company logos).
struct IconPicture {
    std::string icon;
    eng::Vec3 color{1};
};

/// One driver of the company's roster. The driver's number is its index in the roster, in the
/// driver model list and in the avatar list.
struct DriversScriptableObj {
    enum class Status { Available = 0, OnRoute = 1 };
    enum class Profit { Low = 0, Medium = 1, High = 2 };

    std::string DriverName;
    IconPicture profilePic;
    /// Run-time state, derived from the running route timers (never stored on its own).
    Status status = Status::Available;
    int driverID = 0;
    int hireCost = 100;
    Profit profit = Profit::Low;

    /// What a finished route pays per unit of its reward: 1, 2 or 3.
    int ProfitMultiplier() const { return static_cast<int>(profit) + 1; }
};

/// How long one career route keeps a driver away and what it pays per profit unit.
struct RouteTiming {
    int level = 0;
    int rewardAmount = 0;
    float totalTime = 0;
};

/// The roster and the driver routes (a data asset read from assets/data/roster.json).
class DriversRoster {
public:
    DriversRoster();
    explicit DriversRoster(const std::string& path);

    std::vector<DriversScriptableObj> allDrivers;
    /// One per career level, in level order.
    std::vector<RouteTiming> routes;

    /// The entry for a driver number, or null when there is none.
    DriversScriptableObj* ById(int id);
};

const char* StatusName(DriversScriptableObj::Status status);
/// "Profit: $", "Profit: $$" or "Profit: $$$".
std::string ProfitText(DriversScriptableObj::Profit profit);
