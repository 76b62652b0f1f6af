#pragma once
// A bare physics scene with a stand-in bus (a body with a solid box and a larger trigger box,
// tagged "Player", carrying the road's bus behaviours) and whatever it should meet.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Layers.h"
#include "game/road/CollisionsManager.h"
#include "game/road/HealthManager.h"
#include "game/road/ResetPosition.h"
#include "tests/support/Harness.h"

namespace test {

struct RoadFixture {
    Harness h;
    eng::GameObject* bus = nullptr;
    eng::Rigidbody* body = nullptr;
    CollisionsManager* collisions = nullptr;
    HealthManager* health = nullptr;
    ResetPosition* crane = nullptr;
    eng::AudioSource* effects = nullptr;

    RoadFixture() {
        // Silent output: one-shots are kept and retire as the game would hear them.
        if (!h.engine().GetSystem<eng::AudioSystem>())
            h.engine().AddSystem<eng::AudioSystem>(eng::AudioOutput::Null);
        h.Load("Road", [this](eng::Scene& s) {
            // The sound hub's effects source, which the crash finds by name.
            effects = s.CreateObject("Effects")->AddComponent<eng::AudioSource>();
            bus = s.CreateObject("Bus");
            bus->SetTag(tags::Player);
            bus->SetLayer(layers::Player);
            body = bus->AddComponent<eng::Rigidbody>();
            body->SetUseGravity(false);
            body->SetMass(1000);
            bus->AddComponent<eng::BoxCollider>()->SetSize({2.5f, 3, 10});
            auto* trigger = bus->AddComponent<eng::BoxCollider>();
            trigger->SetTrigger(true);
            trigger->SetSize({3.5f, 3, 12});
            collisions = bus->AddComponent<CollisionsManager>();
            collisions->rb = body;
            collisions->CollisionSound = eng::AudioClip::Load(eng::AssetPath("audio/crash.ogg"));
            health = bus->AddComponent<HealthManager>();
            crane = bus->AddComponent<ResetPosition>();
        });
        h.Step(1);
    }

    /// A fixed box with `tag`, `gap` metres ahead of the bus's nose.
    eng::GameObject* BoxAhead(const std::string& tag, float gap, int layer = layers::Environment) {
        eng::GameObject* go = nullptr;
        h.Build([&](eng::Scene& s) {
            go = s.CreateObject(tag + " Box");
            go->SetTag(tag);
            go->SetLayer(layer);
            go->transform()->SetPosition({0, 0, 5 + gap + 0.5f});
            go->AddComponent<eng::BoxCollider>()->SetSize({6, 3, 1});
        });
        return go;
    }
};

}  // namespace test
