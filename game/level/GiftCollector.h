#pragma once
#include "engine/core/Behaviour.h"

/// On each gift's trigger: the bus (the collider whose object carries its health logic) collects
/// the gift once; anything else driving through leaves it where it is.
class GiftCollector : public eng::Behaviour {
public:
    bool oneTime = false;

    void OnTriggerEnter(eng::Collider& other) override;
};

/// On each gift's model: turns it about its own forward axis while some camera sees it.
class GiftRotater : public eng::Behaviour {
public:
    bool _isVisible = false;
    /// Degrees per second.
    float _speed = 100;

    void Update() override;
    void OnBecameVisible() override { _isVisible = true; }
    void OnBecameInvisible() override { _isVisible = false; }
};
