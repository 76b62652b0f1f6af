#pragma once

class DriversRoster;

/// The driver number last sent on route `level`, or -1 when none ever was.
int AssignedDriver(int level);

/// A finished route's earnings multiplier: 0 when no driver was ever sent on it, else the
/// driver's profit class + 1 (a stored number outside the roster pays as the lowest class).
/// The driver is free again; the assignment key stays.
int GetAssignedDriverForLevel(DriversRoster& roster, int level);
