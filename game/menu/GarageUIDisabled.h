#pragma once
#include "engine/core/Behaviour.h"

/// On the garage screen: closing the garage takes the rectangle banner away with it.
class GarageUIDisabled : public eng::Behaviour {
public:
    void OnDisable() override;
};
