#pragma once
#include "engine/core/Behaviour.h"

/// What the route controller needs of a passenger who boarded at a terminal: the terminal's own
/// passenger behaviour (game/terminal) derives from this, so a stop can let the terminal crowd
/// out without this folder knowing how terminal passengers walk.
class TerminalRider : public eng::Behaviour {
public:
    /// Sets the passenger walking out of the bus; `walkSpeed` <= 0 keeps its own pace.
    virtual void LeaveTheBus(float walkSpeed) = 0;
    /// True once the leaving passenger has passed the door.
    virtual bool CrossedTheDoor() const = 0;
};
