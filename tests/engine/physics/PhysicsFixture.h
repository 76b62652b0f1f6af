#pragma once
// Small scene pieces shared by the physics tests: a ground slab, boxes and a message recorder.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace test {

/// Counts the physics messages its object hears and keeps the last collision.
class MessageLog : public eng::Behaviour {
public:
    int enters = 0, stays = 0, exits = 0, collisions = 0;
    eng::Collision lastCollision;
    void OnTriggerEnter(eng::Collider&) override { ++enters; }
    void OnTriggerStay(eng::Collider&) override { ++stays; }
    void OnTriggerExit(eng::Collider&) override { ++exits; }
    void OnCollisionEnter(const eng::Collision& c) override {
        ++collisions;
        lastCollision = c;
        lastCollision.contacts = c.contacts;
    }
};

/// Remembers the body's velocity at every FixedUpdate, i.e. just before each physics step.
class VelocityProbe : public eng::Behaviour {
public:
    eng::Vec3 last{0};
    void FixedUpdate() override { last = gameObject()->GetComponent<eng::Rigidbody>()->velocity(); }
};

inline eng::GameObject* MakeBox(eng::Scene& s, const std::string& name, eng::Vec3 pos,
                                eng::Vec3 size, bool trigger = false) {
    eng::GameObject* go = s.CreateObject(name);
    go->transform()->SetPosition(pos);
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return go;
}

inline eng::GameObject* MakeGround(eng::Scene& s) {
    return MakeBox(s, "Ground", {0, -0.5f, 0}, {200, 1, 200});
}

inline eng::Rigidbody* AddBody(eng::GameObject* go, float mass, bool gravity = true) {
    auto* rb = go->AddComponent<eng::Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(gravity);
    return rb;
}

}  // namespace test
