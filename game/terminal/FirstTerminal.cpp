/*
 * Creates the pick-up crowd, starts the shared cut-scene and, once that is over, lets the level go
 * on. PlayCutScene first fills _spawnnedPedestrians, the list the base class later boards from,
 * and then hands over to AssignCommonFunction. The base class calls DisableColliderAndHud at the
 * end, which records the pick-up and switches this terminal off.
 */
#include "game/terminal/FirstTerminal.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/audio/SoundsData.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/level/LevelsManager.h"
#include "game/terminal/PedestriansDataContainer.h"

// Spawns the crowd once; later calls return at the flag. With 4 points, passenger 9 gets point 1
// in round 2 and so stands 3.0 units along the holder's x axis. Without points they line up from
// the terminal itself, 1.5 apart.
void FirstTerminal::SpawnPedestrians() {
    if (isAlreadyInstantiated || !pedestriansDataContainer) return;
    const size_t points = _spawnPoints.size();
    for (int i = 0; i < _noOfPedestrians; ++i) {
        // More passengers than spawn points: the points are used again, each round a step
        // further back, so nobody is created inside another.
        eng::Transform* point =
            points ? _spawnPoints[static_cast<size_t>(i) % points].Get() : nullptr;
        if (!point) point = transform();
        eng::GameObject* p = pedestriansDataContainer->SpawnedPedestrian(point);
        if (!p) continue;
        eng::Transform* t = p->transform();
        // Parenting gives the passenger its sibling index, from which its walker later takes its
        // door, row point and seat.
        t->SetParent(_pedestirnaHolder ? _pedestirnaHolder.Get() : transform(), true);
        const int round = points ? i / static_cast<int>(points) : i;
        eng::Vec3 local =
            t->parent() ? t->parent()->InverseTransformPoint(point->position()) : point->position();
        local += eng::Vec3(1.5f * static_cast<float>(round), 0, 0);
        t->SetLocalPosition(local);
        t->SetRotation(point->rotation());
        t->SetLocalScale(_pedestrianScale);
        _spawnnedPedestrians.push_back(p);
    }
    isAlreadyInstantiated = true;
}

void FirstTerminal::PlayCutScene() {
    // The crowd must exist first: the shared sequence may go straight on to boarding when there is
    // no black image to fade.
    SpawnPedestrians();
    AssignCommonFunction();
}

void FirstTerminal::DisableColliderAndHud() {
    if (LevelsManager* route = levelsManager.Get()) {
        AllLevels& e = route->Current();
        e.HasPickedTerminalPassengers = true;
        if (route->currentLevel == 0) e.SkipFirstStop = true;
        route->BusStopsConfiguration(route->currentLevel);
    }
    // Deactivating leaves this object alive, so the base class can finish its hand-back after this
    // call returns.
    if (eng::GameObject* marker = _navigationMarker.Get()) marker->SetActive(false);
    gameObject()->SetActive(false);
    if (BusSpecificStuff* body = BusSpecificStuff::Ins)
        if (eng::Animator* a = body->BusAnimator.Get()) a->Play("Close_Both_Door");
    soundsData->TogglePlayerAudioSources(true);
}
