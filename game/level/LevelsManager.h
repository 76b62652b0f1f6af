#pragma once

/// The route controller of a gameplay scene. So far it holds the level timer's count, which the
/// level controller reads for the time bonus; the route itself joins it with the stops.
class LevelsManager {
public:
    /// Whole seconds counted by the level timer of the current (or last) play.
    static inline int totalSecondsElapsed = 0;
};
