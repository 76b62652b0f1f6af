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
    int enters = 0, stays = 0, exits = 0;
    int collisions = 0, collisionStays = 0, collisionExits = 0;
    std::string enteredBy, stayedBy, exitedBy;  // object names of the collider each message named
    eng::Collision lastCollision, lastExit;
    eng::Vec3 bodyVelocityAtHit{0};  // this object's body, read inside the enter handler
    eng::Vec3 bodyVelocityBeforeStepAtHit{0};
    void OnTriggerEnter(eng::Collider& other) override {
        ++enters;
        enteredBy = other.gameObject()->name();
    }
    void OnTriggerStay(eng::Collider& other) override {
        ++stays;
        stayedBy = other.gameObject()->name();
    }
    void OnTriggerExit(eng::Collider& other) override {
        ++exits;
        exitedBy = other.gameObject()->name();
    }
    void OnCollisionEnter(const eng::Collision& c) override {
        ++collisions;
        lastCollision = c;
        if (auto* rb = gameObject()->GetComponent<eng::Rigidbody>()) {
            bodyVelocityAtHit = rb->velocity();
            bodyVelocityBeforeStepAtHit = rb->velocityBeforeStep();
        }
    }
    void OnCollisionStay(const eng::Collision&) override { ++collisionStays; }
    void OnCollisionExit(const eng::Collision& c) override {
        ++collisionExits;
        lastExit = c;
    }
    int total() const {
        return enters + stays + exits + collisions + collisionStays + collisionExits;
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
