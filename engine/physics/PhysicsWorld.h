#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class CharacterJoint;
class Collider;
class Rigidbody;
class WheelCollider;

/// The Bullet world of the running engine. Each fixed step it pushes edited transforms into
/// Bullet, steps it by the fixed time, writes dynamic poses back, then sends the trigger and
/// collision messages it collected (de-duplicated, in a stable order).
/// Components create it on first use; Of() does the same for code that needs it early.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The world of `engine`, added to its systems if it has none yet.
    static PhysicsWorld& Of(Engine& engine);
    /// The world of the running engine, or null when there is no engine or no world yet.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;
    /// Places the loaded scene's colliders and finds their first overlapping pairs at once.
    void SceneLoaded() override;

    Vec3 gravity() const;
    void SetGravity(Vec3 g);
    /// Layers a and b stop (or start again) colliding and triggering each other.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const { return !GetIgnoreLayerCollision(a, b); }

    /// Closest hit along the ray within `maxDistance`; `direction` need not be normalised.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 QueryTriggers triggers) const;
    /// Closest hit of a box (half extents, orientation) swept from `center` along `direction`.
    bool BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit, Quat orientation,
                 float maxDistance, LayerMask mask, QueryTriggers triggers) const;
    /// Every collider that touches the sphere, each once, in a stable order.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                         QueryTriggers triggers) const;
    /// Every collider that touches the box (half extents, orientation), each once.
    std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                      LayerMask mask, QueryTriggers triggers) const;

    /// Brings Bullet up to date with the scene (pending adds, edited transforms) without
    /// stepping; queries call it, so they see objects moved since the last step.
    void SyncScene() const;

    /// What the simulation holds after the last step, for benchmarks and diagnostics.
    struct Counts {
        size_t objects = 0;    // collision objects: bodies plus stand-alone colliders
        size_t pairs = 0;      // pairs whose bounds overlap
        size_t manifolds = 0;  // pairs the narrow phase looked at
        size_t touching = 0;   // of those, pairs with at least one contact point
    };
    Counts counts() const;
    size_t bodyCount() const;
    size_t colliderCount() const;

    // Called by the physics components when they become live or stop being live.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Add(WheelCollider& w);
    void Remove(WheelCollider& w);
    void Add(CharacterJoint& j);
    void Remove(CharacterJoint& j);
    /// Creates the joint's constraint if both of its bodies are live.
    void Connect(CharacterJoint& j);
    /// A collider's size or centre changed: its shape is rebuilt in place.
    void MarkShapeDirty(Collider& c);
    /// A collider's trigger flag changed: it may join or leave its body.
    void MarkPlacementDirty(Collider& c);
    /// A body's mass, kinematic flag or centre of mass changed.
    void MarkBodyDirty(Rigidbody& b);
    /// A body's constraints or gravity flag changed; applied at once.
    void UpdateConstraints(Rigidbody& b);
    void UpdateGravity(Rigidbody& b);

private:
    /// SyncScene for a query: only the poses of what the query can hit are brought up to date
    /// (the step pushes the rest), so a camera's wall check skips a crowd of walkers.
    void SyncFor(LayerMask mask, QueryTriggers triggers) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
