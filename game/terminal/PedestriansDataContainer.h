#pragma once
#include <vector>

#include "engine/core/Scene.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

/// The terminal crowd's passenger templates, handed out in rotation. A data asset: the index
/// handed out last carries over from terminal to terminal and level to level for the run.
class PedestriansDataContainer {
public:
    std::vector<eng::Template> allPedestrians;
    int lastIndex = -1;

    /// A new passenger at `spawnPoint`'s position, unturned, idling; null (and an error in the
    /// log) when there are no templates.
    eng::GameObject* SpawnedPedestrian(eng::Transform* spawnPoint);
};

/// Twelve passengers in different clothes and heights, each with its box collider; the container
/// is filled once per run.
void FillPedestrianTemplates(PedestriansDataContainer& container);
