#pragma once
#include "engine/core/Behaviour.h"

/// On a traffic car: a car knocked over (on its side or roof) or stuck where nothing blocks it
/// (its driver on and pressing, the car going nowhere) would stand in its lane for good, and
/// every car behind it, and the bus, would queue there. After a few seconds of that the car
/// leaves the street (it is switched off); the spawner places it again, upright, on a loop.
class StrandedCarRemover : public eng::Behaviour {
public:
    float overturnedSeconds = 3;  ///< on its side this long: removed
    float stuckSeconds = 20;      ///< going nowhere with a clear road this long: removed

    void FixedUpdate() override;

protected:
    void OnEnable() override;

private:
    float overturned_ = 0;
    float stuck_ = 0;
};
