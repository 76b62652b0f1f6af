/*
 * Keeps a Bullet dynamics world in step with the engine's transforms. A fixed step settles pending
 * structural changes, pushes transforms into Bullet, simulates, writes dynamic bodies back and
 * then sends contact messages. Solid colliders under a registered rigid body become children of
 * that body's compound; the rest get a Bullet object of their own, watched for moves or, if a body
 * owns it, pushed every step. Edits mostly raise dirty flags that Reconcile works off, and queries
 * run Reconcile and a pose sync first, so they see current positions between steps. Each
 * component's state_ owns its Bullet objects, and user pointers lead from these back to the
 * component.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/Contacts.h"
#include "engine/physics/detail/MovingWorld.h"
#include "engine/physics/detail/RayBox.h"
#include "engine/physics/detail/State.h"
#include "engine/physics/detail/VehicleRaycaster.h"

namespace eng {

using detail::BodyState;
using detail::ColliderState;
using detail::LinkOf;
using detail::PhysicsLink;
using detail::ToBt;
using detail::ToQuat;
using detail::ToVec;

namespace {

// Serves both as the default downward gravity and in the cap on suspension force, in m/s².
constexpr float kGravity = 9.81f;

// Null counts as not dynamic, so the pair filter can pass the body of plain scenery straight in.
bool IsDynamic(const Rigidbody* b) {
    return b && !b->isKinematic();
}

/// Pair filter of the broadphase: the layer matrix, plus the rules for who talks to whom.
struct PairFilter : btOverlapFilterCallback {
    // Points at the world's own matrix, so a change of the ignore bits is seen by later filter
    // calls without copying it here. It must be set before the first object is added, because the
    // filter dereferences it without a check.
    const std::array<uint32_t, 32>* ignore = nullptr;
    // Bullet asks this when two broadphase boxes start to overlap, so a refused pair costs no
    // narrow-phase work. Objects without a link fall back to Bullet's group and mask bits. Looking
    // at one row of the matrix is enough because IgnoreLayerCollision writes both directions. Two
    // solids need at least one dynamic body, so a kinematic lift and a wall make no pair, while a
    // trigger also pairs with a kinematic body.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsLink* a = LinkOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const PhysicsLink* b = LinkOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0;
        // Masking with 31 keeps the array index and the shift in range whatever layer number the
        // object carries.
        if ((*ignore)[a->layer & 31] & (1u << (b->layer & 31))) return false;
        Rigidbody* ba = a->Body();
        Rigidbody* bb = b->Body();
        if (!ba && !bb) return false;  // scenery never meets scenery; triggers need a body
        if (ba == bb) return false;    // a body does not trigger or hit itself
        if (!a->trigger && !b->trigger) return IsDynamic(ba) || IsDynamic(bb);
        return true;
    }
};

/// Pose of the centre of a collider's shape relative to `frame` (a body's object pose).
btTransform RelativePose(const Collider& c, Vec3 framePos, Quat frameRot) {
    // The centre offset is scaled and turned with the object before the frame is taken out. With a
    // body at (10,0,0), an unrotated collider at (10,1,0), centre (0,0.5,0) and scale 2, the
    // shape's centre lies at (10,2,0) in the world and at (0,2,0) relative to the body.
    const Transform* t = c.transform();
    Vec3 p = t->position() + t->rotation() * (c.center() * t->lossyScale());
    Quat inv = glm::inverse(frameRot);
    return ToBt(inv * (p - framePos), inv * t->rotation());
}

// Scale enters only through the centre offset here, since a Bullet transform has no scale; the
// size itself is scaled when the shape is built.
btTransform WorldPose(const Collider& c) {
    const Transform* t = c.transform();
    return ToBt(t->position() + t->rotation() * (c.center() * t->lossyScale()), t->rotation());
}

// Shared by the query callbacks and SyncFor, so a query refreshes the same bodies and followers it
// may hit. LayerBit gives 0 for a layer outside 0..31, so such an object is refused even by
// kAllLayers.
bool LayerAccepted(const PhysicsLink* link, LayerMask mask, QueryTriggers triggers) {
    if (!link) return false;
    if (link->trigger && triggers == QueryTriggers::Ignore) return false;
    return (mask & LayerBit(link->layer)) != 0;
}

}  // namespace

// The order of the first members matters: the dispatcher takes the configuration, and the world
// takes pointers to the dispatcher, broadphase and solver. Being declared before the world, they
// are built first and destroyed after it.
struct PhysicsWorld::Impl final : TransformWatcher {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    detail::MovingWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::array<uint32_t, 32> ignore{};
    // The list keeps its bookkeeping inside the collider's state, so state_ must exist before a
    // collider is added to the list and until it has been removed from it.
    static ListSlot& ColliderSlot(Collider& c) { return c.state_->listed; }
    HoleList<Collider, ColliderSlot> colliders;
    // Serials only grow, so comparing two of them gives registration order, which Attach relies
    // on.
    uint64_t nextSerial = 1;  // handed to each collider as it registers
    // Static scenery costs nothing per step: the world watches its transforms and pushes only
    // what game code moved (or gave another layer). Colliders that follow a body move with it
    // and are pushed every step.
    std::unordered_map<Transform*, std::vector<Collider*>> watched;
    // Holds a collider at most once, guarded by its queued flag, however often its transform
    // changes between two pushes.
    std::vector<Collider*> movedStatics;
    // Standalone objects that have an owning body: its triggers and mesh colliders. They are
    // kinematic in Bullet, so their pose has to be handed over from the transform.
    std::vector<Collider*> followers;
    std::vector<Rigidbody*> bodies;
    std::vector<WheelCollider*> wheels;
    // Emptied at the end of Reconcile, after the compounds that pointed at these shapes have been
    // rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // shapes still held by a compound
    std::vector<Collider*> dirtyColliders;
    std::vector<WheelCollider*> dirtyWheels;
    std::vector<CharacterJoint*> joints;
    detail::ContactTracker contacts;
    // Reconcile returns at once while this is false, so code that leaves deferred work must raise
    // it as well as the specific dirty flag.
    bool structureDirty = false;
    Vec3 gravity{0, -kGravity, 0};
    float lastDt = 0.02f;
    // Starts at a value the move count will not match, so the first query does a full sync.
    uint64_t syncedMoves = ~0ull;  // Transform::moveCount() when the queries last synced

    // The pair cache keeps a raw pointer to the filter, so both live in this struct and the filter
    // is installed before anything can be added to the world.
    Impl() {
        filter.ignore = &ignore;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(gravity));
    }

    // --- static scenery -------------------------------------------------------------------

    void TransformChanged(Transform& t) override {
        // Only queues the collider; Bullet is updated at the next push. Moving a wall ten times in
        // one frame therefore costs one update of its box.
        auto it = watched.find(&t);
        if (it == watched.end()) return;
        for (Collider* c : it->second)
            if (!c->state_->queued) {
                c->state_->queued = true;
                movedStatics.push_back(c);
            }
    }

    // Several colliders can sit on one transform, so the map holds a list per transform while the
    // transform itself has a single watcher, this world.
    void Watch(Collider& c) {
        ColliderState& s = *c.state_;
        if (s.watched) return;
        s.watched = true;
        Transform* t = c.transform();
        watched[t].push_back(&c);
        t->SetWatcher(this);
    }

    // The watcher is taken off the transform only when its last collider leaves, and only if it is
    // still this world. A queued move is dropped as well, or PushMovedStatics would later follow a
    // pointer to a collider that may be gone.
    void Unwatch(Collider& c) {
        ColliderState& s = *c.state_;
        if (!s.watched) return;
        s.watched = false;
        Transform* t = c.transform();
        if (auto it = watched.find(t); it != watched.end()) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), &c), list.end());
            if (list.empty()) {
                watched.erase(it);
                if (t->watcher() == this) t->SetWatcher(nullptr);
            }
        }
        if (s.queued) {
            s.queued = false;
            movedStatics.erase(std::remove(movedStatics.begin(), movedStatics.end(), &c),
                               movedStatics.end());
        }
    }

    /// Pushes the static colliders game code moved or gave another layer since the last push.
    void PushMovedStatics() {
        // The queue is taken over before it is worked through, and queued is cleared per collider,
        // so a later move can enter the fresh list.
        const std::vector<Collider*> moved = std::move(movedStatics);
        movedStatics.clear();
        for (Collider* c : moved) {
            ColliderState& s = *c->state_;
            s.queued = false;
            if (!s.object) continue;
            // The layer comes first because RefreshLayer may take the object out and add it again.
            // Setting the transform does not move the broadphase box, so updateSingleAabb has to
            // follow it.
            RefreshLayer(*s.object, s.link, c->gameObject()->layer());
            s.object->setWorldTransform(WorldPose(*c));
            world.updateSingleAabb(s.object.get());
        }
    }

    // --- placement ------------------------------------------------------------------------

    static Rigidbody* NearestBody(const Transform* t) {
        // Starts at the object itself and climbs. A rigid body without state_ is not registered
        // and is passed over, so with a switched-off body on a limb and a live one on the root,
        // the limb's colliders go to the root's body.
        for (; t; t = t->parent())
            if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->state_)
                return rb;
        return nullptr;
    }

    // The object's scale is baked into the shape at this moment. Ownership of the Bullet shape
    // moves to the caller; a collider that builds nothing gets an empty shape, so the rest of the
    // code can rely on a non-null pointer.
    static std::unique_ptr<btCollisionShape> BuiltShape(const Collider& c) {
        std::unique_ptr<detail::Shape> built = c.BuildShape(c.transform()->lossyScale());
        if (built && built->bullet) return std::move(built->bullet);
        return std::make_unique<btEmptyShape>();
    }

    // A trigger needs its own object to carry the no-contact-response flag, and a concave mesh
    // cannot be part of a moving compound, so both stand alone even below a body.
    static bool CanBePart(const Collider& c) {
        return !c.isTrigger() && !dynamic_cast<const MeshCollider*>(&c);
    }

    // Does nothing for a collider without its own object, so callers need not check. The object
    // leaves the watch list, the followers and the world before it is freed, since each of these
    // holds a raw pointer.
    void RemoveStandalone(Collider& c) {
        ColliderState& s = *c.state_;
        if (!s.object) return;
        Unwatch(c);
        followers.erase(std::remove(followers.begin(), followers.end(), &c), followers.end());
        world.removeCollisionObject(s.object.get());
        s.object.reset();
    }

    // Replaces any object the collider had. Zero mass makes Bullet flag the new one as static;
    // with an owner that flag is swapped for kinematic, because the object is going to move.
    void MakeStandalone(Collider& c, Rigidbody* owner) {
        ColliderState& s = *c.state_;
        RemoveStandalone(c);
        s.link = PhysicsLink{};
        s.link.collider = &c;
        s.link.owner = owner;
        s.link.layer = c.gameObject()->layer();
        s.link.trigger = c.isTrigger();
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get());
        auto rb = std::make_unique<btRigidBody>(info);
        int flags = rb->getCollisionFlags();
        if (owner)
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                    btCollisionObject::CF_KINEMATIC_OBJECT;
        if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        rb->setCollisionFlags(flags);
        rb->setWorldTransform(WorldPose(c));
        // The link must be filled in and attached before the object is added: the pair filter
        // reads layer, trigger flag and owner through this pointer while the broadphase looks for
        // overlaps. It points into state_, so it stays valid as long as the object does.
        rb->setUserPointer(&s.link);
        world.addRigidBody(rb.get(), static_cast<int>(LayerBit(s.link.layer)), -1);
        // Scenery sleeps so Bullet never pairs it with other scenery; followers stay awake.
        rb->forceActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        s.object = std::move(rb);
        // The pose has just been handed over, so the current version counts as seen and the next
        // sync need not push it again.
        s.seenVersion = c.transform()->version();
        if (owner)
            followers.push_back(&c);
        else
            Watch(c);
    }

    /// Makes `c` one of `body`'s parts, kept in registration order so the compound's children
    /// come in the same order however the parts arrived.
    void Attach(Collider& c, Rigidbody& body) {
        // Parts stay sorted by serial. With parts 3 and 7 present, upper_bound places serial 5
        // before 7. The caller must have detached the collider from its earlier body, since
        // nothing here looks for duplicates.
        ColliderState& s = *c.state_;
        auto& parts = body.state_->parts;
        const auto at = std::upper_bound(
            parts.begin(), parts.end(), s.serial,
            [](uint64_t serial, const Collider* p) { return serial < p->state_->serial; });
        parts.insert(at, &c);
        s.attached = &body;
        body.state_->shapeDirty = true;
    }

    /// Takes `c` out of the body it was part of, if any.
    void Detach(Collider& c) {
        // Only marks the old body for a rebuild; its compound still points at the shape until
        // then, so a caller about to free the shape has to retire it first.
        ColliderState& s = *c.state_;
        if (s.attached && s.attached->state_) {
            auto& parts = s.attached->state_->parts;
            parts.erase(std::remove(parts.begin(), parts.end(), &c), parts.end());
            s.attached->state_->shapeDirty = true;
        }
        s.attached = nullptr;
    }

    /// Decides at once whether a collider is part of a body or stands alone.
    void Place(Collider& c) {
        // Safe to repeat: a collider already in the right role returns early or keeps its object.
        // Switching from standalone to part removes the separate object first, so the same volume
        // is not in the world twice.
        ColliderState& s = *c.state_;
        Rigidbody* body = NearestBody(c.transform());
        if (body && CanBePart(c)) {
            if (s.attached == body && !s.object) return;
            Detach(c);
            RemoveStandalone(c);
            Attach(c, *body);
            structureDirty = true;
            return;
        }
        if (body && !c.isTrigger() && dynamic_cast<MeshCollider*>(&c))
            log::Warn("physics: mesh collider on '{}' is static only; its body ignores it",
                      c.gameObject()->name());
        // The body it leaves needs a new compound, and that happens only if Reconcile is told
        // there is work. This is asked before Detach, which clears the pointer.
        if (s.attached && s.attached->state_) structureDirty = true;
        Detach(c);
        if (!s.object || s.link.owner != body || s.link.trigger != c.isTrigger())
            MakeStandalone(c, body);
    }

    void PlaceWheel(WheelCollider& w) {
        // The search starts at the parent, so a rigid body on the wheel's own object does not
        // count as its chassis. Both the body it leaves and the one it joins must rebuild their
        // vehicles, since a Bullet vehicle offers no way to take out a single wheel.
        Rigidbody* body = NearestBody(w.transform()->parent());
        if (w.body_ == body) return;
        if (w.body_ && w.body_->state_) w.body_->state_->vehicleDirty = true;
        w.body_ = body;
        if (body) body->state_->vehicleDirty = true;
        structureDirty = true;
    }

    /// The colliders or wheels below `root` that can be registered: those of its own object,
    /// whatever its state (it may be switching on or off right now), and of its active
    /// descendants. An inactive object has none registered, since children switch off before
    /// their parent and wake after it: a body that comes or goes with its object skips its
    /// whole subtree (a crowd hidden at once would otherwise walk every limb of every walker).
    template <class T>
    static void CollectLive(const Transform* root, std::vector<T*>& out) {
        for (T* t : root->gameObject()->GetComponents<T>()) out.push_back(t);
        for (Transform* child : root->children())
            if (child->gameObject()->activeInHierarchy()) CollectLive(child, out);
    }

    /// Everything below `root` is placed again at the next reconcile (a body came or went).
    void MarkSubtree(Transform* root) {
        // Only components already registered are queued. The others find their body by themselves
        // when they are added.
        std::vector<Collider*> cs;
        CollectLive(root, cs);
        for (Collider* c : cs)
            if (c->state_) dirtyColliders.push_back(c);
        std::vector<WheelCollider*> ws;
        CollectLive(root, ws);
        for (WheelCollider* w : ws)
            if (w->registered_) dirtyWheels.push_back(w);
        structureDirty = true;
    }

    // The order is fixed by what each stage needs: placement decides the parts, shapes give the
    // body its centre of mass, wheel mounts and joint frames are measured from that centre, and
    // retired shapes can go only once no compound holds them.
    void Reconcile() {
        if (!structureDirty) return;
        structureDirty = false;
        // The lists are emptied before the work starts, so entries added while placing would wait
        // for the next pass rather than upset this loop.
        const std::vector<Collider*> cs = std::move(dirtyColliders);
        dirtyColliders.clear();
        for (Collider* c : cs)
            if (c->state_) Place(*c);
        const std::vector<WheelCollider*> ws = std::move(dirtyWheels);
        dirtyWheels.clear();
        for (WheelCollider* w : ws)
            if (w->registered_) PlaceWheel(*w);
        // Place and PlaceWheel raise the flag for work that the lines below do now, so it is
        // cleared a second time; otherwise each change would cost an extra pass later.
        structureDirty = false;
        // RebuildShape also rebuilds the vehicle of a body with wheels and clears vehicleDirty, so
        // the loop that follows does not build it twice.
        RebuildDirtyShapes();
        for (Rigidbody* b : bodies)
            if (b->state_->vehicleDirty) RebuildVehicle(*b);
        // Joints whose bodies were not both live earlier get another try here, so they connect
        // after a structural change and not by polling.
        for (CharacterJoint* j : joints)
            if (!j->state_) Connect(*j);
        retired.clear();
    }

    // --- joints ---------------------------------------------------------------------------

    void Connect(CharacterJoint& j) {
        // Does nothing if the joint is connected already, or if either body is absent,
        // unregistered or the same as the other. That makes it harmless to call repeatedly while a
        // scene is still waking up.
        if (j.state_) return;
        Rigidbody* a = j.gameObject()->GetComponent<Rigidbody>();
        Rigidbody* b = j.connectedBody.Get();
        if (!a || !b || a == b || !a->state_ || !b->state_) return;
        // Both frames meet at the anchor, with the twist axis along the frame's X.
        const Transform* t = j.transform();
        const Vec3 pivot = t->TransformPoint(j.anchor);
        // A twist axis of almost zero length cannot be normalised, so the object's right direction
        // stands in for it.
        Vec3 axis = t->TransformDirection(j.twistAxis);
        if (glm::length2(axis) < 1e-8f) axis = t->right();
        // The quarter turn about Y brings X onto the look direction, which is where the cone-twist
        // constraint expects its twist axis. An almost vertical axis would be parallel to the
        // usual up vector and leave the roll undefined, so X is used as up beyond 0.99.
        const Quat orient =
            math::LookRotation(glm::normalize(axis), std::fabs(glm::normalize(axis).y) > 0.99f
                                                         ? Vec3(1, 0, 0)
                                                         : Vec3(0, 1, 0)) *
            math::AngleAxis(-90, Vec3(0, 1, 0));
        const btTransform world = ToBt(pivot, orient);
        // The same world frame is expressed relative to each centre of mass, so the joint starts
        // without error in the pose the bodies have now. With unrotated bodies centred at heights
        // 1 and 2 and the pivot at 1.5, the two origins are at +0.5 and -0.5.
        const btTransform frameA = a->state_->body->getCenterOfMassTransform().inverse() * world;
        const btTransform frameB = b->state_->body->getCenterOfMassTransform().inverse() * world;
        auto c = std::make_unique<btConeTwistConstraint>(*a->state_->body, *b->state_->body, frameA,
                                                         frameB);
        // Bullet wants radians: a swing limit of 40 degrees becomes about 0.698 and is used for
        // both swing directions.
        const float swing = j.swingLimit * math::kDeg2Rad, twist = j.twistLimit * math::kDeg2Rad;
        c->setLimit(swing, swing, twist);
        // The true switches off collision between the two linked bodies, whose shapes usually
        // overlap at the joint. The this-> is needed because the local transform named world hides
        // the member.
        this->world.addConstraint(c.get(), true);
        j.state_ = std::make_unique<detail::JointState>();
        j.state_->constraint = std::move(c);
        // Both ends are recorded so that DisconnectJointsOf finds the joint whichever of the two
        // bodies goes first.
        j.state_->bodyA = a;
        j.state_->bodyB = b;
    }

    // The constraint leaves the world before it is freed, since the world keeps only a raw
    // pointer. The joint stays in the joints list, ready to connect again.
    void Disconnect(CharacterJoint& j) {
        if (!j.state_) return;
        world.removeConstraint(j.state_->constraint.get());
        j.state_.reset();
    }

    /// Joints hold raw Bullet bodies: they go before either body does.
    void DisconnectJointsOf(Rigidbody& b) {
        for (CharacterJoint* j : joints)
            if (j->state_ && (j->state_->bodyA == &b || j->state_->bodyB == &b)) {
                Disconnect(*j);
                structureDirty = true;  // it reconnects if a body comes back
            }
    }

    /// A layer changed since the object was added: re-add it so its pairs are filtered afresh.
    void RefreshLayer(btRigidBody& rb, PhysicsLink& link, int layer) {
        // The usual case of an unchanged layer ends here, which keeps the call cheap enough for
        // each step. A body outside the world only records the layer, and AddBodyToWorld uses it
        // later.
        if (link.layer == layer) return;
        link.layer = layer;
        if (!rb.isInWorld()) return;
        // Adding a body can change its activation state, so the state is carried across: scenery
        // goes on sleeping and followers stay awake.
        const int state = rb.getActivationState();
        world.removeRigidBody(&rb);
        world.addRigidBody(&rb, static_cast<int>(LayerBit(layer)), -1);
        rb.forceActivationState(state);
    }

    // --- bodies ---------------------------------------------------------------------------

    void RemoveBodyFromWorld(BodyState& s) {
        // The inWorld flag makes removal repeatable, as both a rebuild and the removal of the
        // component come through here.
        if (!s.inWorld) return;
        world.removeRigidBody(s.body.get());
        s.inWorld = false;
    }

    void AddBodyToWorld(Rigidbody& b) {
        BodyState& s = *b.state_;
        world.addRigidBody(s.body.get(), static_cast<int>(LayerBit(s.link.layer)), -1);
        s.inWorld = true;
        // This comes after the add because Bullet may hand the world's gravity to a body as it
        // enters. Deactivation is switched off so that a resting body goes on being simulated
        // without a wake-up call.
        ApplyGravity(b);
        s.body->forceActivationState(DISABLE_DEACTIVATION);
    }

    // The flag makes Bullet skip the body when the world's gravity is set; the body's own value is
    // then set to match. Without the flag, a body with gravity off would start to fall after the
    // next add or SetGravity.
    void ApplyGravity(Rigidbody& b) {
        btRigidBody& rb = *b.state_->body;
        int flags = rb.getFlags();
        rb.setFlags(b.useGravity() ? flags & ~BT_DISABLE_WORLD_GRAVITY
                                   : flags | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(b.useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    }

    /// Mass, kinematic flag, centre of mass and the compound of the body's solid colliders.
    void RebuildDirtyShapes() {
        for (Rigidbody* b : bodies)
            if (b->state_->shapeDirty) RebuildShape(*b);
    }

    // Takes the body out of the world, replaces its compound, mass, flags and pose, and adds it
    // again, which also drops pairs made for the old shape. The btRigidBody itself is kept, so
    // joints that refer to it stay valid.
    void RebuildShape(Rigidbody& b) {
        BodyState& s = *b.state_;
        const std::vector<Collider*>& parts = s.parts;
        s.shapeDirty = false;
        RemoveBodyFromWorld(s);
        const Transform* t = b.transform();
        const btTransform objectPose = ToBt(t->position(), t->rotation());
        // Bullet puts a body's origin at its centre of mass, so this offset converts between the
        // object's pose and Bullet's. With a centre of mass at (0,-0.5,0), a collider at the
        // object's origin becomes a child at (0,0.5,0).
        s.comOffset = btTransform(btQuaternion::getIdentity(), ToBt(b.centerOfMass()));
        s.compound = std::make_unique<btCompoundShape>();
        s.link.parts.clear();
        s.link.layer = b.gameObject()->layer();
        for (Collider* c : parts) {
            btTransform rel =
                s.comOffset.inverse() * RelativePose(*c, t->position(), t->rotation());
            s.compound->addChildShape(rel, c->state_->shape.get());
            // Filled in step with the compound, so entry i belongs to child i and the index Bullet
            // reports for a hit can be turned back into a collider.
            s.link.parts.push_back(c);
        }
        btVector3 inertia(0, 0, 0);
        // Zero mass is how Bullet marks a body that forces cannot move. Inertia stays zero then
        // too.
        const btScalar mass = b.isKinematic() ? 0 : b.mass();
        if (mass > 0) {
            // A body without shapes would get zero inertia, which Bullet reads as unable to turn.
            // A one-metre cube stands in: at 12 kg it gives 2 kg·m² about each axis.
            if (s.compound->getNumChildShapes() > 0)
                s.compound->calculateLocalInertia(mass, inertia);
            else
                btBoxShape(btVector3(0.5f, 0.5f, 0.5f)).calculateLocalInertia(mass, inertia);
        }
        // A lone collider that sits exactly on the body needs no compound around it, which keeps
        // simple bodies (capsules, crates) as cheap as plain Bullet.
        const btCollisionShape* direct = nullptr;
        if (s.compound->getNumChildShapes() == 1) {
            const btTransform& child = s.compound->getChildTransform(0);
            // The first test is on squared length, so it allows an offset below 0.00001 m; the
            // second is in radians.
            if (child.getOrigin().length2() < 1e-10f && child.getRotation().getAngle() < 1e-5f)
                direct = s.compound->getChildShape(0);
        }
        s.body->setCollisionShape(direct ? const_cast<btCollisionShape*>(direct)
                                         : s.compound.get());
        int flags = s.body->getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (b.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        s.body->setCollisionFlags(flags);
        s.body->setMassProps(mass, inertia);
        s.body->updateInertiaTensor();
        // While kinematic, Bullet derives the velocity from the moves; the body takes back the
        // velocity game code last gave it (usually none) rather than a teleport's jump.
        if (s.wasKinematic != b.isKinematic()) {
            if (!b.isKinematic()) {
                s.body->setLinearVelocity(ToBt(b.pendingVelocity_));
                s.body->setAngularVelocity(ToBt(b.pendingAngularVelocity_));
            }
            s.wasKinematic = b.isKinematic();
        }
        const btTransform pose = objectPose * s.comOffset;
        // Both poses are set, so Bullet sees no movement between them and derives no velocity from
        // the rebuild. Recording the version keeps PushBody from treating this pose as a new move.
        s.body->setWorldTransform(pose);
        s.body->setInterpolationWorldTransform(pose);
        s.seenVersion = t->version();
        // Must follow the pose, because it takes the current centre of mass as the place the
        // frozen axes hold to.
        ApplyConstraints(b);
        AddBodyToWorld(b);
        // The vehicle's wheel points are measured from the centre of mass.
        if (!s.wheels.empty() || s.vehicle) RebuildVehicle(b);
    }

    // The factors scale what the solver may apply per axis: freezing only Y gives a linear factor
    // of (1,0,1). The position is recorded here as well, so changing the constraints pins the body
    // where it is now and not where an earlier freeze had put it.
    void ApplyConstraints(Rigidbody& b) {
        BodyState& s = *b.state_;
        const RigidbodyConstraints c = b.constraints();
        auto axis = [&](RigidbodyConstraints f) { return HasFlag(c, f) ? 0.0f : 1.0f; };
        s.body->setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                          axis(RigidbodyConstraints::FreezePositionY),
                                          axis(RigidbodyConstraints::FreezePositionZ)));
        s.body->setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                           axis(RigidbodyConstraints::FreezeRotationY),
                                           axis(RigidbodyConstraints::FreezeRotationZ)));
        s.frozenPosition = ToVec(s.body->getCenterOfMassPosition());
        HoldFrozenAxes(b);
    }

    /// Puts frozen position axes back exactly and clears velocity along them.
    void HoldFrozenAxes(Rigidbody& b) {
        // Works on the centre of mass and on position axes alone; frozen rotation is left to the
        // angular factor. It runs before the step and again before the result is written back, so
        // drift on a frozen axis does not reach the transform.
        BodyState& s = *b.state_;
        const RigidbodyConstraints c = b.constraints();
        if (c == RigidbodyConstraints::None) return;
        btTransform pose = s.body->getWorldTransform();
        btVector3 p = pose.getOrigin();
        btVector3 v = s.body->getLinearVelocity();
        const RigidbodyConstraints flags[3] = {RigidbodyConstraints::FreezePositionX,
                                               RigidbodyConstraints::FreezePositionY,
                                               RigidbodyConstraints::FreezePositionZ};
        bool any = false;
        for (int i = 0; i < 3; ++i) {
            if (!HasFlag(c, flags[i])) continue;
            p[i] = s.frozenPosition[i];
            v[i] = 0;
            any = true;
        }
        if (!any) return;
        pose.setOrigin(p);
        s.body->setWorldTransform(pose);
        s.body->setLinearVelocity(v);
    }

    void RebuildVehicle(Rigidbody& b) {
        BodyState& s = *b.state_;
        s.vehicleDirty = false;
        // The vehicle goes before the raycaster is replaced below, since it holds a raw pointer to
        // it. Indices are reset first, so a wheel that no longer belongs here does not keep a slot
        // number from the old vehicle.
        s.vehicle.reset();
        for (WheelCollider* w : s.wheels) w->index_ = -1;
        s.wheels.clear();
        for (WheelCollider* w : wheels)
            if (w->body_ == &b) s.wheels.push_back(w);
        if (s.wheels.empty()) return;
        s.raycaster = std::make_unique<detail::VehicleRaycaster>(world, *s.body, ignore);
        btRaycastVehicle::btVehicleTuning tuning;
        s.vehicle = std::make_unique<btRaycastVehicle>(tuning, s.body.get(), s.raycaster.get());
        // Names the axes by index: X is right, Y is up and Z is forward.
        s.vehicle->setCoordinateSystem(0, 1, 2);
        const Transform* t = b.transform();
        const Quat inv = glm::inverse(t->rotation());
        // At least 1 kg, because ConfigureWheel divides by it.
        const float mass = std::max(b.mass(), 1.0f);
        for (WheelCollider* w : s.wheels) {
            // Mount points are measured from the centre of mass, and their sign along Z tells
            // front from rear: a wheel 1.5 m ahead of the object's origin with the centre of mass
            // at 0.2 m gives 1.3 and counts as a front wheel.
            Vec3 local = inv * (w->transform()->position() - t->position()) - b.centerOfMass();
            btWheelInfo& info =
                s.vehicle->addWheel(ToBt(local), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                    w->suspensionDistance, w->radius, tuning, local.z > 0);
            ConfigureWheel(info, *w, mass);
            // The slot just added is the last one. PushWheels and PullWheels use this index to
            // reach the wheel's data in Bullet.
            w->index_ = s.vehicle->getNumWheels() - 1;
        }
    }

    // Used both when the vehicle is built and before each step. A spring of 35000 on a 1400 kg
    // body becomes a stiffness of 25, and a travel of 0.3 m becomes 30 cm. The force cap grows
    // with mass and overtakes its 200 kN floor at about 5100 kg.
    static void ConfigureWheel(btWheelInfo& info, const WheelCollider& w, float mass) {
        // Bullet's suspension works per kilogram of chassis; ours is in newtons.
        info.m_suspensionStiffness = w.spring / mass;
        info.m_wheelsDampingCompression = w.damper / mass;
        info.m_wheelsDampingRelaxation = w.damper / mass;
        info.m_maxSuspensionTravelCm = w.suspensionDistance * 100.0f;
        info.m_suspensionRestLength1 = w.suspensionDistance;
        info.m_wheelsRadius = w.radius;
        info.m_frictionSlip = w.friction;
        info.m_rollInfluence = w.rollInfluence;
        // The default cap (6 kN) lets a heavy vehicle sit on its bump stops.
        info.m_maxSuspensionForce = std::max(200000.0f, mass * kGravity * 4.0f);
    }

    // --- per step -------------------------------------------------------------------------

    void PushScene(float dt) {
        PushMovedStatics();
        // Followers are pushed without comparing versions, since they normally move whenever their
        // body does.
        for (Collider* c : followers) {
            ColliderState& s = *c->state_;
            RefreshLayer(*s.object, s.link, c->gameObject()->layer());
            s.seenVersion = c->transform()->version();
            s.object->setWorldTransform(WorldPose(*c));
            world.updateSingleAabb(s.object.get());
        }
        // Bodies are all pushed before the first vehicle is updated, so wheel rays meet the other
        // bodies at their current poses.
        for (Rigidbody* b : bodies) PushBody(*b, dt);
        // The wheels push before the step rather than as a Bullet action after it, so the
        // springs and gravity cancel within one step and a parked vehicle reads zero velocity.
        for (Rigidbody* b : bodies)
            if (b->state_->vehicle && !b->isKinematic()) b->state_->vehicle->updateVehicle(dt);
    }

    void PushBody(Rigidbody& b, float dt) {
        BodyState& s = *b.state_;
        btRigidBody& rb = *s.body;
        Transform* t = b.transform();
        // The layer is read each step, so a body whose object changes layer needs no notification.
        RefreshLayer(rb, s.link, b.gameObject()->layer());
        const bool swept = s.hasMove || s.hasTurn;
        if (swept) {
            // A requested move goes through the transform first. That changes its version, so the
            // branch below carries the pose into Bullet like other moves; a part not requested
            // keeps the transform's value.
            t->SetPositionAndRotation(s.hasMove ? s.movePosition : t->position(),
                                      s.hasTurn ? s.moveRotation : t->rotation());
            s.hasMove = s.hasTurn = false;
        }
        if (t->version() != s.seenVersion) {
            s.seenVersion = t->version();
            const btTransform pose = ToBt(t->position(), t->rotation()) * s.comOffset;
            rb.setWorldTransform(pose);
            // MovePosition on a kinematic body keeps its previous pose as the start of a sweep,
            // so Bullet derives its velocity and it pushes what it meets. Any other edit of the
            // transform is a teleport.
            if (!(swept && b.isKinematic())) rb.setInterpolationWorldTransform(pose);
            // A move by game code also moves the anchor of the frozen axes; without this,
            // HoldFrozenAxes would pull the body straight back.
            s.frozenPosition = ToVec(pose.getOrigin());
            world.updateSingleAabb(&rb);
        }
        if (!b.isKinematic()) {
            // Dividing by 1 + drag·dt keeps the factor between 0 and 1 for large drag too, so the
            // velocity cannot flip sign. With drag 1 and dt 0.02, a speed of 10 becomes about 9.8.
            rb.setLinearVelocity(rb.getLinearVelocity() * (1.0f / (1.0f + b.drag() * dt)));
            rb.setAngularVelocity(rb.getAngularVelocity() * (1.0f / (1.0f + b.angularDrag() * dt)));
            HoldFrozenAxes(b);
        }
        // Saved before the wheels and the solver change them, as contact messages report the
        // speeds from before the step.
        s.link.preVelocity = ToVec(rb.getLinearVelocity());
        s.link.preAngular = ToVec(rb.getAngularVelocity());
        s.link.preCenter = ToVec(rb.getCenterOfMassPosition());
        if (s.vehicle) PushWheels(b, dt);
    }

    /// Wheel settings and mount points are read every step, so game code may retune a wheel
    /// or move its object (a new bus body) without rebuilding the vehicle.
    static void PushWheels(Rigidbody& b, float dt) {
        BodyState& s = *b.state_;
        const Transform* t = b.transform();
        const Quat inv = glm::inverse(t->rotation());
        const float mass = std::max(b.mass(), 1.0f);
        for (WheelCollider* w : s.wheels) {
            const int i = w->index_;
            btWheelInfo& info = s.vehicle->getWheelInfo(i);
            ConfigureWheel(info, *w, mass);
            info.m_chassisConnectionPointCS =
                ToBt(inv * (w->transform()->position() - t->position()) - b.centerOfMass());
            // Torque over radius gives the force at the rim: 300 N·m on a 0.5 m wheel is 600 N.
            // Braking multiplies by dt too, so 1000 N·m at the same radius and a step of 0.02 s
            // gives 40 N·s. A zero radius yields zero instead of a division by zero, and negative
            // brake torque is clamped to none.
            s.vehicle->applyEngineForce(w->radius > 0 ? w->motorTorque / w->radius : 0, i);
            // Bullet brakes with an impulse per step.
            s.vehicle->setBrake(w->radius > 0 ? std::max(0.0f, w->brakeTorque) / w->radius * dt : 0,
                                i);
            s.vehicle->setSteeringValue(w->steerAngle * math::kDeg2Rad, i);
        }
    }

    void PullScene(float dt) {
        for (Rigidbody* b : bodies) {
            BodyState& s = *b->state_;
            // Kinematic bodies are skipped because their transform is the source of the pose, not
            // the result.
            if (!b->isKinematic()) {
                HoldFrozenAxes(*b);
                // Undoes the centre-of-mass offset to get back to the object's origin. Storing the
                // version afterwards marks the write as the world's own; otherwise the next step
                // would take it for a teleport.
                const btTransform pose = s.body->getWorldTransform() * s.comOffset.inverse();
                Transform* t = b->transform();
                t->SetPositionAndRotation(ToVec(pose.getOrigin()), ToQuat(pose.getRotation()));
                s.seenVersion = t->version();
            }
            if (s.vehicle) PullWheels(s, dt);
        }
    }

    static void PullWheels(BodyState& s, float dt) {
        for (WheelCollider* w : s.wheels) {
            const btWheelInfo& info = s.vehicle->getWheelInfo(w->index_);
            w->grounded_ = info.m_raycastInfo.m_isInContact;
            w->suspensionLength_ = static_cast<float>(info.m_raycastInfo.m_suspensionLength);
            // The rotation is radians turned during this step: 0.2094 rad in 0.02 s is about 10.47
            // rad/s, or 100 rpm. The step length must not be zero.
            w->rpm_ = static_cast<float>(info.m_deltaRotation) / dt * 60.0f / (2.0f * math::kPi);
            w->rollDegrees_ =
                math::Repeat(static_cast<float>(info.m_rotation) * math::kRad2Deg, 360.0f);
        }
    }

    void Forget(Collider& c) { contacts.Forget(c.handle()); }
};

// --- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// The loops run over copies because Remove erases from the original lists. Joints go first, since
// their constraints refer to the bodies.
PhysicsWorld::~PhysicsWorld() {
    // Normally the scenes are gone first; anything left lets go of its Bullet objects here.
    for (CharacterJoint* j : std::vector<CharacterJoint*>(impl_->joints)) Remove(*j);
    for (Rigidbody* b : std::vector<Rigidbody*>(impl_->bodies)) Remove(*b);
    for (Collider* c : std::vector<Collider*>(impl_->colliders.Items())) Remove(*c);
    for (WheelCollider* w : std::vector<WheelCollider*>(impl_->wheels)) Remove(*w);
}

// Creates the system on first use, unlike Current, which returns null when there is no engine or
// no physics world yet.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* w = engine.GetSystem<PhysicsWorld>()) return *w;
    return engine.AddSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

// The order is the contract: pending structure first, then poses in, simulation, poses out, and
// messages last, so receivers find transforms already at the result of the step. Zero substeps
// tells Bullet to advance once by exactly dt instead of cutting the time into its own fixed steps.
void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    m.lastDt = dt;
    m.Reconcile();
    m.PushScene(dt);
    m.world.stepSimulation(dt, 0, dt);
    m.PullScene(dt);
    m.contacts.Collect(m.dispatcher);
    m.contacts.Dispatch();
}

void PhysicsWorld::SceneLoaded() {
    SyncScene();
    impl_->world.updateAabbs();
    // The broadphase moves an object that has not moved for two of its passes from its moving
    // tree to its resting one; a city's thousands of new boxes would otherwise all move in the
    // level's first step. Three passes settle them.
    for (int pass = 0; pass < 3; ++pass) impl_->world.computeOverlappingPairs();
    // Balancing both trees (about 14 ms for the city) pays after a bulk insert such as a load,
    // not after the few objects a level's set-up switches on once it is loaded.
    const auto objects = static_cast<size_t>(impl_->world.getNumCollisionObjects());
    // Rebalances when at least a quarter of the objects were added since the last time: with 1000
    // objects, 250 new ones trigger it and 200 do not.
    if (impl_->world.addedSinceBalance() * 4 >= objects) {
        impl_->broadphase.optimize();
        impl_->world.MarkBalanced();
    }
}

void PhysicsWorld::SyncScene() const {
    SyncFor(kAllLayers, QueryTriggers::Collide);
}

// Brings Bullet up to date for one query. Followers and bodies the query could not hit are left
// alone, whereas moved scenery is pushed whatever the mask, since its queue is emptied as a whole.
void PhysicsWorld::SyncFor(LayerMask mask, QueryTriggers triggers) const {
    impl_->Reconcile();
    // Nothing moved since the last look: every pose in Bullet is still current.
    if (impl_->syncedMoves == Transform::moveCount()) return;
    // Only an unfiltered sync may record the count. After a filtered one some objects can still be
    // stale, and the early return would hide them from the next query.
    if (mask == kAllLayers && triggers == QueryTriggers::Collide)
        impl_->syncedMoves = Transform::moveCount();
    impl_->PushMovedStatics();
    for (Collider* c : impl_->followers) {
        ColliderState& s = *c->state_;
        if (!LayerAccepted(&s.link, mask, triggers)) continue;
        if (c->transform()->version() == s.seenVersion) continue;
        // A follower can be marked as seen here because PushScene pushes it on every step
        // regardless of the version.
        s.seenVersion = c->transform()->version();
        s.object->setWorldTransform(WorldPose(*c));
        impl_->world.updateSingleAabb(s.object.get());
    }
    for (Rigidbody* b : impl_->bodies) {
        BodyState& s = *b->state_;
        if (!LayerAccepted(&s.link, mask, triggers)) continue;
        Transform* t = b->transform();
        // seenVersion stays, so the next step still treats this as a move; queryVersion keeps
        // many queries in one step from pushing the same pose again.
        if (t->version() == s.seenVersion || t->version() == s.queryVersion) continue;
        s.queryVersion = t->version();
        s.body->setWorldTransform(ToBt(t->position(), t->rotation()) * s.comOffset);
        impl_->world.updateSingleAabb(s.body.get());
    }
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

// The body loop is still needed after the world's setter, so that bodies that opted out are held
// at zero and the rest take the new value at once.
void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    for (Rigidbody* b : impl_->bodies) impl_->ApplyGravity(*b);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log::Warn("physics: IgnoreLayerCollision({}, {}) needs layers 0..31", a, b);
        return;
    }
    // Writes one direction; it is called both ways so the matrix stays symmetric, which the pair
    // filter depends on. Ignoring 3 and 5 sets bit 5 in row 3 and bit 3 in row 5.
    auto set = [&](int x, int y) {
        if (ignore)
            impl_->ignore[x] |= 1u << y;
        else
            impl_->ignore[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->ignore[a] >> b) & 1u;
}

PhysicsWorld::Counts PhysicsWorld::counts() const {
    btDiscreteDynamicsWorld& w = impl_->world;
    Counts n;
    n.objects = static_cast<size_t>(w.getNumCollisionObjects());
    n.pairs = static_cast<size_t>(w.getPairCache()->getNumOverlappingPairs());
    n.manifolds = static_cast<size_t>(impl_->dispatcher.getNumManifolds());
    // A manifold can exist while two shapes are merely near each other, so touching counts the
    // ones that hold at least one contact point.
    for (int i = 0; i < impl_->dispatcher.getNumManifolds(); ++i)
        if (impl_->dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++n.touching;
    return n;
}
size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}
size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

// --- registration ---------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
    Impl& m = *impl_;
    // Adding twice has no effect. The state is made first because shape, serial and list slot live
    // in it, and Place comes last because it needs all three.
    if (c.state_) return;
    c.state_ = std::make_unique<ColliderState>();
    c.state_->shape = Impl::BuiltShape(c);
    c.state_->serial = m.nextSerial++;
    m.colliders.Add(c);
    m.Place(c);
}

void PhysicsWorld::Remove(Collider& c) {
    Impl& m = *impl_;
    if (!c.state_) return;
    ColliderState& s = *c.state_;
    m.RemoveStandalone(c);
    // Parts of a body need more care than a standalone collider, whose object has just left the
    // world and whose shape can be freed with its state.
    if (s.attached && s.attached->state_) {
        // The body's compound still points at the shape until it is rebuilt.
        auto& parts = s.attached->state_->link.parts;
        // The entry is set to null, not erased, so the indices of the other children still match
        // the compound until it is rebuilt.
        std::replace(parts.begin(), parts.end(), &c, static_cast<Collider*>(nullptr));
        m.Detach(c);
        m.retired.push_back(std::move(s.shape));
        m.structureDirty = true;
    }
    m.colliders.Remove(c);
    // Pending work and contact records must drop the collider before its state goes, or a later
    // pass would use a dead pointer.
    m.dirtyColliders.erase(std::remove(m.dirtyColliders.begin(), m.dirtyColliders.end(), &c),
                           m.dirtyColliders.end());
    m.Forget(c);
    c.state_.reset();
}

void PhysicsWorld::MarkShapeDirty(Collider& c) {
    Impl& m = *impl_;
    if (!c.state_) return;
    ColliderState& s = *c.state_;
    std::unique_ptr<btCollisionShape> fresh = Impl::BuiltShape(c);
    // The old shape may still sit in a compound or a pair's algorithm: retire it, don't free it.
    m.retired.push_back(std::move(s.shape));
    s.shape = std::move(fresh);
    // Raised for standalone colliders too, since the retired shape is released only when Reconcile
    // runs.
    m.structureDirty = true;
    if (s.object) {
        // A standalone object is swapped at once. Taking it out of the world and adding it again
        // discards pair data that was made for the old shape.
        btRigidBody& rb = *s.object;
        const int state = rb.getActivationState();
        m.world.removeRigidBody(&rb);
        rb.setCollisionShape(s.shape.get());
        rb.setWorldTransform(WorldPose(c));
        m.world.addRigidBody(&rb, static_cast<int>(LayerBit(s.link.layer)), -1);
        rb.forceActivationState(state);
    }
    if (s.attached && s.attached->state_) s.attached->state_->shapeDirty = true;
}

void PhysicsWorld::MarkPlacementDirty(Collider& c) {
    // Placed immediately rather than queued; only a compound rebuild that follows from it waits
    // for Reconcile.
    if (c.state_) impl_->Place(c);
}

void PhysicsWorld::Add(Rigidbody& b) {
    Impl& m = *impl_;
    if (b.state_) return;
    b.state_ = std::make_unique<BodyState>();
    BodyState& s = *b.state_;
    // Bullet needs a shape from the start, so an empty one serves until RebuildShape installs the
    // real one.
    s.empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.empty.get());
    s.body = std::make_unique<btRigidBody>(info);
    s.link.body = &b;
    s.link.layer = b.gameObject()->layer();
    s.body->setUserPointer(&s.link);
    s.body->setLinearVelocity(ToBt(b.pendingVelocity_));
    s.body->setAngularVelocity(ToBt(b.pendingAngularVelocity_));
    // The body must be in the list and have its state before the subtree is marked: Place finds it
    // through state_, and Reconcile rebuilds shapes by walking this list.
    m.bodies.push_back(&b);
    // Colliders and wheels already registered below this object now belong to it.
    m.MarkSubtree(b.transform());
    // Runs straight away, so the body has its shape, mass and place in the world when this call
    // returns.
    m.Reconcile();
    if (s.shapeDirty) m.RebuildShape(b);
}

void PhysicsWorld::Remove(Rigidbody& b) {
    Impl& m = *impl_;
    if (!b.state_) return;
    BodyState& s = *b.state_;
    m.DisconnectJointsOf(b);
    // Kept on the component, so a body that is switched off and on again resumes with the velocity
    // it had.
    b.pendingVelocity_ = ToVec(s.body->getLinearVelocity());
    b.pendingAngularVelocity_ = ToVec(s.body->getAngularVelocity());
    for (WheelCollider* w : s.wheels) {
        w->index_ = -1;
        w->body_ = nullptr;
    }
    m.RemoveBodyFromWorld(s);
    // Nothing may point at the body once it is gone; its colliders are placed again later.
    std::vector<Collider*> below;
    Impl::CollectLive(b.transform(), below);
    for (Collider* c : below) {
        if (!c->state_) continue;
        // Pointers are only cleared here, not detached one by one, because the parts list is about
        // to vanish with the state. The compound does not own its child shapes, so the colliders
        // keep theirs.
        if (c->state_->attached == &b) c->state_->attached = nullptr;
        if (c->state_->link.owner == &b) c->state_->link.owner = nullptr;
    }
    for (WheelCollider* w : m.wheels)
        if (w->body_ == &b) w->body_ = nullptr;
    m.bodies.erase(std::remove(m.bodies.begin(), m.bodies.end(), &b), m.bodies.end());
    b.state_.reset();
    // Comes after the state is gone, so when the colliders are placed again NearestBody passes
    // over this body and finds one further up, or none.
    m.MarkSubtree(b.transform());
}

void PhysicsWorld::MarkBodyDirty(Rigidbody& b) {
    if (!b.state_) return;
    // Deferred on purpose of cost: several changes to one body before the next step or query lead
    // to a single rebuild.
    b.state_->shapeDirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::UpdateConstraints(Rigidbody& b) {
    if (b.state_) impl_->ApplyConstraints(b);
}

void PhysicsWorld::UpdateGravity(Rigidbody& b) {
    if (b.state_) impl_->ApplyGravity(b);
}

void PhysicsWorld::Add(WheelCollider& w) {
    Impl& m = *impl_;
    if (w.registered_) return;
    w.registered_ = true;
    m.wheels.push_back(&w);
    w.body_ = nullptr;
    // Without a body above it the wheel simply waits; adding one later queues it through
    // MarkSubtree.
    m.PlaceWheel(w);
}

void PhysicsWorld::Remove(WheelCollider& w) {
    Impl& m = *impl_;
    if (!w.registered_) return;
    w.registered_ = false;
    m.wheels.erase(std::remove(m.wheels.begin(), m.wheels.end(), &w), m.wheels.end());
    m.dirtyWheels.erase(std::remove(m.dirtyWheels.begin(), m.dirtyWheels.end(), &w),
                        m.dirtyWheels.end());
    // The wheel leaves the body's list now, so PushWheels and PullWheels no longer touch it even
    // though the vehicle is rebuilt later.
    if (w.body_ && w.body_->state_) {
        BodyState& s = *w.body_->state_;
        s.wheels.erase(std::remove(s.wheels.begin(), s.wheels.end(), &w), s.wheels.end());
        // The vehicle keeps a slot for this wheel until it is rebuilt; stop driving it now.
        if (s.vehicle && w.index_ >= 0) {
            s.vehicle->applyEngineForce(0, w.index_);
            s.vehicle->setBrake(0, w.index_);
        }
        s.vehicleDirty = true;
    }
    w.body_ = nullptr;
    w.index_ = -1;
    m.structureDirty = true;
}

void PhysicsWorld::Add(CharacterJoint& j) {
    Impl& m = *impl_;
    // Enabling twice must not list a joint twice, so the list is searched first. A joint that
    // cannot connect yet stays listed and is tried again by Reconcile.
    if (std::find(m.joints.begin(), m.joints.end(), &j) != m.joints.end()) return;
    m.joints.push_back(&j);
    m.Connect(j);
    if (!j.state_) m.structureDirty = true;  // a body may wake later in the same build
}

void PhysicsWorld::Remove(CharacterJoint& j) {
    Impl& m = *impl_;
    m.Disconnect(j);
    m.joints.erase(std::remove(m.joints.begin(), m.joints.end(), &j), m.joints.end());
}

void PhysicsWorld::Connect(CharacterJoint& j) {
    impl_->Connect(j);
}

// --- queries --------------------------------------------------------------------------------

namespace {

// Collects two candidates in one cast: Bullet's closest hit on general shapes, kept by the base
// class, and the closest plain box, tested by RayBox. Nearest must be asked for the result, as
// hasHit knows nothing of the boxes.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, LayerMask mask, QueryTriggers triggers)
        : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }
    // Does the box test as a side effect and then returns false, so Bullet skips its own test of
    // that object. The method is const, which is why the box fields are mutable.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!LayerAccepted(LinkOf(o), mask_, triggers_)) return false;
        const btBoxShape* box = detail::PlainBox(o);
        if (!box) return true;
        // Boxes are tested exactly here rather than by Bullet's caster.
        btScalar f;
        btVector3 n;
        if (detail::RayBox(*o, *box, m_rayFromWorld, m_rayToWorld, f, n) && f < boxFraction) {
            boxFraction = f;
            boxNormal = n;
            boxObject = o;
        }
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound Bullet puts the child's index in this field, which ColliderAt needs to
        // name the collider. Without shape information it is -1.
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    /// The nearest of Bullet's hit and the exact box hit.
    bool Nearest(const btCollisionObject*& object, btScalar& fraction, btVector3& normal,
                 int& index) const {
        const bool bullet = hasHit();
        if (!bullet && !boxObject) return false;
        // Both fractions run along the same ray, so they compare directly: a box at 0.3 beats a
        // Bullet hit at 0.4, and a tie goes to Bullet's hit. A plain box has no children, hence
        // index -1.
        if (boxObject && (!bullet || boxFraction < m_closestHitFraction)) {
            object = boxObject;
            fraction = boxFraction;
            normal = boxNormal;
            index = -1;
        } else {
            object = m_collisionObject;
            fraction = m_closestHitFraction;
            normal = m_hitNormalWorld;
            index = part;
        }
        return true;
    }
    int part = -1;
    // Starts beyond the ray's end at 1, so the first box that is hit replaces it.
    mutable btScalar boxFraction = 2;
    mutable btVector3 boxNormal{0, 1, 0};
    mutable const btCollisionObject* boxObject = nullptr;
    LayerMask mask_;
    QueryTriggers triggers_;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, LayerMask mask,
                  QueryTriggers triggers)
        : ClosestConvexResultCallback(from, to), mask_(mask), triggers_(triggers) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return LayerAccepted(LinkOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask_,
                             triggers_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // Remembered for the same reason as in the ray callback: a swept hit on a compound has to
        // be traced to one of its parts.
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    int part = -1;
    LayerMask mask_;
    QueryTriggers triggers_;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* self, LayerMask mask, QueryTriggers triggers)
        : self_(self), mask_(mask), triggers_(triggers) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return LayerAccepted(LinkOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask_,
                             triggers_);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // Contact tests also report points where the shapes are close but still apart; a positive
        // distance means a gap, so these are not overlaps.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe as either of the two objects, so the side is checked before
        // the other object and its child index are picked.
        const bool firstIsSelf = w0->getCollisionObject() == self_;
        const PhysicsLink* link =
            LinkOf(firstIsSelf ? w1->getCollisionObject() : w0->getCollisionObject());
        if (!link) return 0;
        Collider* c = link->ColliderAt(firstIsSelf ? index1 : index0);
        // One collider can yield several contact points, so it is entered only the first time.
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    std::vector<Collider*> found;
    const btCollisionObject* self_;
    LayerMask mask_;
    QueryTriggers triggers_;
};

// The probe exists only for this call and is not added to the world, so it creates no pairs and
// cannot be found by other queries.
std::vector<Collider*> OverlapTest(btCollisionWorld& world, btCollisionShape& shape,
                                   const btTransform& pose, LayerMask mask,
                                   QueryTriggers triggers) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback cb(&probe, mask, triggers);
    world.contactTest(&probe, cb);
    return cb.found;
}

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers) const {
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones. A direction of almost no length cannot be normalised.
    if (glm::length2(direction) < 1e-12f || !(maxDistance > 0)) return false;
    SyncFor(mask, triggers);
    const Vec3 dir = glm::normalize(direction);
    // The cap turns an infinite distance into a finite end point, which the ray arithmetic needs.
    const float length = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(from, to, mask, triggers);
    impl_->world.rayTest(from, to, cb);
    const btCollisionObject* object = nullptr;
    btScalar fraction = 0;
    btVector3 normal;
    int index = -1;
    if (!cb.Nearest(object, fraction, normal, index)) return false;
    hit.point = ToVec(from.lerp(to, fraction));
    hit.normal = glm::normalize(ToVec(normal));
    // The fraction is of the capped length: 0.25 along a 50 m ray is 12.5 m. The return value
    // decides whether the hit counts, as the fields are written before the collider is checked.
    hit.distance = static_cast<float>(fraction) * length;
    hit.collider = LinkOf(object)->ColliderAt(index);
    return hit.collider != nullptr;
}

bool PhysicsWorld::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit,
                           Quat orientation, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) const {
    if (glm::length2(direction) < 1e-12f || !(maxDistance > 0)) return false;
    SyncFor(mask, triggers);
    const Vec3 dir = glm::normalize(direction);
    const float length = std::min(maxDistance, 1e5f);
    // Half extents are raised to at least 1 mm, so a flat box still has volume to sweep. The zero
    // margin keeps the box at its given size with sharp edges.
    btBoxShape box(ToBt(glm::max(halfExtents, Vec3(0.001f))));
    box.setMargin(0);
    const btTransform from = ToBt(center, orientation),
                      to = ToBt(center + dir * length, orientation);
    // The orientation is the same at both ends, so the box slides without turning and the callback
    // needs just the two centres.
    SweepCallback cb(from.getOrigin(), to.getOrigin(), mask, triggers);
    impl_->world.convexSweepTest(&box, from, to, cb);
    if (!cb.hasHit()) return false;
    hit.point = ToVec(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToVec(cb.m_hitNormalWorld));
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * length;
    hit.collider = LinkOf(cb.m_hitCollisionObject)->ColliderAt(cb.part);
    return hit.collider != nullptr;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) const {
    // Refuses zero, negative and NaN radii with an empty result, before the cost of a sync.
    if (!(radius > 0)) return {};
    SyncFor(mask, triggers);
    btSphereShape sphere(radius);
    return OverlapTest(impl_->world, sphere, ToBt(center, math::Identity()), mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                                LayerMask mask, QueryTriggers triggers) const {
    // Negative half sizes are taken by magnitude and thin ones raised to 1 mm, so unlike the
    // sphere this query has no input it turns away early.
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), Vec3(0.001f))));
    box.setMargin(0);
    SyncFor(mask, triggers);
    return OverlapTest(impl_->world, box, ToBt(center, orientation), mask, triggers);
}

}  // namespace eng
