// Cost of one fixed physics step in a busy street: the bus, 20 traffic cars, 100 kinematic
// pedestrian capsules walking about and 50 trigger zones over a 20,000-triangle ground. The same
// bodies are also built in a bare Bullet world and stepped directly, so the overhead of our layer
// (transform sync, pose write-back, message collection and dispatch) shows as a ratio.
// Targets: <= 1.0 ms per fixed step; our step <= 1.3 x the bare Bullet step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/Bullet.h"
#include "packages/vehicle/AIDriver.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/Waypoints.h"
#include "packages/vehicle/testmap/TestMap.h"

namespace {

namespace vehicle = pkg::vehicle;
using eng::Vec3;
using eng::detail::ToBt;

// The step length for both worlds and for the walkers' clock, so N steps mean the same N x 0.02 s
// everywhere; the 100 warm-up steps make 2 s.
constexpr float kDt = 0.02f;
constexpr int kCars = 20;
constexpr int kWalkers = 100;
constexpr int kTriggers = 50;
constexpr int kGroundCells = 100;  // 100 x 100 squares, two triangles each
// Metres along one side, centred on the origin: the ground spans -200 to 200 on x and z in squares
// of 400 / 100 = 4 m.
constexpr float kGroundSize = 400;

// Where things stand, shared by both worlds so they hold the same bodies.
Vec3 CarCircleCentre(int i) {
    // Five columns 75 m apart and rows 60 m apart. Car 7 is column 2, row 1, so it stands at (0,
    // 0, -60).
    return {-150.0f + 75.0f * static_cast<float>(i % 5), 0,
            -120.0f + 60.0f * static_cast<float>(i / 5)};
}
Vec3 WalkerHome(int i) {
    // Ten to a row, 12 m apart, with rows 4 m apart: walker 37 starts at x = 24, z = 152. The
    // height 0.9 is half the 1.8 m capsule, so its lower end just reaches y = 0.
    return {-60.0f + 12.0f * static_cast<float>(i % 10), 0.9f,
            140.0f + 4.0f * static_cast<float>(i / 10)};
}
// Depends on nothing but the index and the step number, so both worlds place a walker identically
// at the same step. The swing is 3 m either side of home, and adding the index in radians keeps
// the walkers out of phase.
Vec3 WalkerAt(int i, int step) {
    const float t = static_cast<float>(step) * kDt;
    return WalkerHome(i) + Vec3(3.0f * std::sin(t * 0.8f + static_cast<float>(i)), 0, 0);
}
// Half the zones straddle the car circles, half the pavement where people walk.
Vec3 TriggerAt(int i) {
    // Zones 0 to 24. The modulo wraps past the last car, so zones 20 to 24 lie exactly on zones 0
    // to 4. Raised 2 m, a 4 m high box stands on the ground.
    if (i < kTriggers / 2) return CarCircleCentre(i % kCars) + Vec3(10, 2, 0);
    const int k = i - kTriggers / 2;
    // Every fourth walker's home: k runs from 0 to 24, so the index reaches 96 and stays below
    // kWalkers.
    return WalkerHome(k * 4) + Vec3(0, 1, 0);
}
// In degrees as WheelCollider takes it here; AddVehicle converts it to radians for Bullet.
constexpr float kCarSteerDegrees = 15;
constexpr float kCarTorque = 350;  // N·m per driven wheel: a gentle crawl round the circle
constexpr float kBusTorque = 2500;

// --- our world ------------------------------------------------------------------------------

/// Walks a capsule to and fro by moving its transform, as a pedestrian script would.
class Walker : public eng::Behaviour {
public:
    int index = 0;
    int step = 0;
    // The step is raised before use, so the first call gives step 1, as in BareStreet::Step.
    // Changing one without the other would shift the walkers of the two worlds by a step.
    void Advance() { transform()->SetPosition(WalkerAt(index, ++step)); }
};

// Builds the street through the engine's own components. With drivers, the vehicles follow a
// waypoint loop; without, they run on the constant torque and steering that BareStreet also
// applies. The engine owns the scene, while world and walkers are borrowed pointers that are valid
// only as long as it lives.
struct OurStreet {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    eng::PhysicsWorld* world = nullptr;
    std::vector<Walker*> walkers;

    explicit OurStreet(bool withDrivers, int buildings = 0) {
        eng::log::SetQuiet(true);
        eng::Scene& s = engine->scenes().activeScene();
        s.BeginBuild();
        vehicle::testmap::BuildGround(s, kGroundSize, kGroundCells);
        vehicle::WaypointContainer* loop = nullptr;
        if (withDrivers) {
            vehicle::testmap::LoopShape shape;
            shape.length = 300;
            shape.width = 300;
            loop = vehicle::testmap::BuildLoop(s, shape);
        }
        // One pass more than there are cars: the last, i == kCars, builds the bus.
        for (int i = 0; i <= kCars; ++i) {
            const bool bus = i == kCars;
            vehicle::VehicleSetup setup = bus ? vehicle::CityBus() : vehicle::TrafficCar();
            Vec3 at = bus ? Vec3(0, 0.05f, 0) : CarCircleCentre(i) + Vec3(0, 0.05f, 0);
            eng::GameObject* car = vehicle::BuildVehicle(s, setup, at, 0);
            if (withDrivers) {
                // Spreads the 21 vehicles evenly over the loop by integer division. With 210
                // waypoints, vehicle 3 would get index 30. A loop of fewer than 21 points would
                // put several vehicles on the same one.
                const int index = (i * loop->count()) / (kCars + 1);
                car->transform()->SetPosition(loop->At(index)->position() + Vec3(0, 0.05f, 0));
                const Vec3 d = loop->At(index + 1)->position() - loop->At(index)->position();
                // Turns the vehicle towards the next waypoint. The x difference comes first in
                // atan2 because a yaw of 0 faces +z: a direction of (1, 0, 0) gives 90 degrees.
                // Height differences are ignored.
                car->transform()->SetRotation(
                    eng::math::Euler(0, std::atan2(d.x, d.z) * eng::math::kRad2Deg, 0));
                auto* ai = car->AddComponent<vehicle::AIDriver>();
                // The vehicle already stands on waypoint index, so it is sent to the one after it.
                ai->SetPath(loop, index + 1);
                ai->targetSpeedKmh = bus ? 40 : 35;
            } else {
                // No controller and no damping: fixed torque and steering, exactly as in the bare
                // world, so both simulate the same motion.
                car->GetComponent<vehicle::VehicleController>()->SetEnabled(false);
                car->GetComponent<eng::Rigidbody>()->SetAngularDrag(0);
                for (auto* w : car->GetComponentsInChildren<eng::WheelCollider>()) {
                    // The sign of local z tells the axles apart, which relies on the vehicle's
                    // origin lying between them. Front wheels steer and rear wheels drive, as in
                    // AddVehicle.
                    const bool front = w->transform()->localPosition().z > 0;
                    w->steerAngle = front ? kCarSteerDegrees : 0;
                    w->motorTorque = front ? 0 : (bus ? kBusTorque : kCarTorque);
                }
            }
        }
        for (int i = 0; i < kWalkers; ++i) {
            eng::GameObject* go = s.CreateObject("Walker");
            go->transform()->SetPosition(WalkerHome(i));
            auto* capsule = go->AddComponent<eng::CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(1.8f);
            go->AddComponent<eng::Rigidbody>()->SetKinematic(true);
            auto* walker = go->AddComponent<Walker>();
            walker->index = i;
            walkers.push_back(walker);
        }
        // Static scenery: rows of building blocks outside the loop.
        for (int i = 0; i < buildings; ++i) {
            eng::GameObject* go = s.CreateObject("Building");
            // 66 boxes to a row on a 6 m pitch, so x runs from -195 to 195 and the 5 m boxes leave
            // 1 m gaps.
            const float x = -195.0f + 6.0f * static_cast<float>(i % 66),
                        z = -195.0f + 6.0f * static_cast<float>(i / 66);
            // The first five rows, z = -195 to -171, stay where they are. From box 330 on, z would
            // be -165 or more, so the row moves 360 m to the far side and starts at 195; 3,000
            // boxes reach z = 435.
            go->transform()->SetPosition({x, 5, z < -170 ? z : z + 360});
            go->AddComponent<eng::BoxCollider>()->SetSize({5, 10, 5});
        }
        for (int i = 0; i < kTriggers; ++i) {
            eng::GameObject* go = s.CreateObject("Zone");
            go->transform()->SetPosition(TriggerAt(i));
            auto* box = go->AddComponent<eng::BoxCollider>();
            box->SetSize({6, 4, 6});
            box->SetTrigger(true);
        }
        s.EndBuild();
        world = &eng::PhysicsWorld::Of(*engine);
    }
    // Walkers move first so that the step already sees their new positions, the same order as in
    // BareStreet::Step. This runs the physics step alone, where the driver benchmarks run a whole
    // Engine::Frame.
    void Step() {
        for (Walker* w : walkers) w->Advance();
        world->FixedStep(kDt);
    }
};

// --- the same bodies in bare Bullet ---------------------------------------------------------

/// The usual hand-written ground probe: skips the chassis and anything without contact response.
struct BareRaycaster : btVehicleRaycaster {
    btDynamicsWorld* world;
    const btCollisionObject* self;
    // Called by btRaycastVehicle for each wheel. A null result means the wheel is off the ground;
    // otherwise the hit fraction gives the suspension length, and the point and normal say where
    // and how the ground pushes back.
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Cb : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* self;
            Cb(const btVector3& f, const btVector3& t, const btCollisionObject* s)
                : ClosestRayResultCallback(f, t), self(s) {}
            // Replaces Bullet's group and mask test entirely, so the ray's filter settings have no
            // effect here. Without the contact response check, wheels would ride up on the trigger
            // zones and on the bus's own trigger shell.
            bool needsCollision(btBroadphaseProxy* p) const override {
                auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
                return o != self && o->hasContactResponse();
            }
        } cb(from, to, self);
        world->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
        if (!body) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btRigidBody*>(body);
    }
};

struct BareStreet {
    // Bit flags for Bullet's filter: two bodies pair up only if each one's group is in the other's
    // mask. A walker's mask is 4 | 8 = 12, which lacks the ground's group 1, so those two are
    // never tested; a chassis with mask -1 meets everything that accepts kDynamic.
    enum Group { kStatic = 1, kKinematic = 2, kTrigger = 4, kDynamic = 8 };
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Built from the addresses of the four members above, so they must stay declared before it.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    // Held by pointer so that a body's address survives growth of the vector; the world, the
    // vehicles and walkers all keep raw pointers to them.
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<BareRaycaster>> raycasters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    std::vector<btRigidBody*> walkers;
    // The bus's body trigger, carried along with its chassis as ours is.
    btRigidBody* busTrigger = nullptr;
    btRigidBody* busChassis = nullptr;
    btTransform busTriggerOffset;
    // The ground shape reads its triangles from here rather than copying them, so the mesh has to
    // stay alive while the world is stepped.
    std::unique_ptr<btTriangleMesh> mesh = std::make_unique<btTriangleMesh>();
    int step = 0;

    // Creates a body, registers it with the world and keeps ownership; the returned pointer is
    // borrowed. A mass of 0 makes the body immovable to forces, and its inertia then stays zero.
    btRigidBody* Add(btCollisionShape* shape, float mass, const btTransform& pose, int group,
                     int mask, int flags = 0) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        // The pose and flags are set before addRigidBody, which computes the broadphase box from
        // the pose and treats static bodies differently. The flags are added with OR so that the
        // static flag Bullet sets for zero mass is kept.
        body->setWorldTransform(pose);
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        world.addRigidBody(body.get(), group, mask);
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    template <class T, class... A>
    T* Shape(A&&... a) {
        shapes.push_back(std::make_unique<T>(std::forward<A>(a)...));
        return static_cast<T*>(shapes.back().get());
    }

    BareStreet() {
        // Bullet then refreshes the bounding boxes of active bodies only, so the ground and zones,
        // put to sleep below, cost nothing here in a step.
        world.setForceUpdateAllAabbs(false);
        const float cell = kGroundSize / kGroundCells, o = -kGroundSize / 2;
        for (int z = 0; z < kGroundCells; ++z)
            for (int x = 0; x < kGroundCells; ++x) {
                btVector3 a(o + x * cell, 0, o + z * cell), b(o + x * cell, 0, o + (z + 1) * cell);
                btVector3 c(o + (x + 1) * cell, 0, o + z * cell),
                    d(o + (x + 1) * cell, 0, o + (z + 1) * cell);
                // The two triangles share the diagonal from b to c and are wound the same way, so
                // both normals point up.
                mesh->addTriangle(a, b, c);
                mesh->addTriangle(c, b, d);
            }
        // The constructor builds the bounding volume tree from the mesh, so all triangles must
        // have been added by now.
        auto* ground = Shape<btBvhTriangleMeshShape>(mesh.get(), true);
        Add(ground, 0, btTransform::getIdentity(), kStatic, kDynamic)
            ->forceActivationState(ISLAND_SLEEPING);
        for (int i = 0; i <= kCars; ++i)
            AddVehicle(i == kCars ? vehicle::CityBus() : vehicle::TrafficCar(),
                       i == kCars ? Vec3(0, 0.05f, 0) : CarCircleCentre(i) + Vec3(0, 0.05f, 0),
                       i == kCars);
        for (int i = 0; i < kWalkers; ++i) {
            // Bullet's capsule height leaves out the round ends: 1.2 + 2 x 0.3 gives the 1.8 m of
            // the walkers in OurStreet.
            auto* capsule = Shape<btCapsuleShape>(0.3f, 1.2f);
            btRigidBody* b =
                Add(capsule, 0, btTransform(btQuaternion::getIdentity(), ToBt(WalkerHome(i))),
                    kKinematic, kTrigger | kDynamic, btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet skips a pair when both bodies are inactive. Walkers are kept awake so that
            // they are still tested against the sleeping zones.
            b->forceActivationState(DISABLE_DEACTIVATION);
            walkers.push_back(b);
        }
        for (int i = 0; i < kTriggers; ++i) {
            // Bullet takes half extents, so this is the 6 x 4 x 6 box of OurStreet.
            auto* box = Shape<btBoxShape>(btVector3(3, 2, 3));
            Add(box, 0, btTransform(btQuaternion::getIdentity(), ToBt(TriggerAt(i))), kTrigger,
                kKinematic | kDynamic, btCollisionObject::CF_NO_CONTACT_RESPONSE)
                ->forceActivationState(ISLAND_SLEEPING);
        }
    }

    // Bullet puts a body's origin at its centre of mass, while the setup measures from the
    // vehicle's origin. The chassis pose therefore adds centerOfMass, and the body box and wheel
    // mounts subtract it; all three must agree or the vehicle shifts against its wheels.
    void AddVehicle(const vehicle::VehicleSetup& setup, Vec3 at, bool bus) {
        auto* compound = Shape<btCompoundShape>();
        auto* box = Shape<btBoxShape>(ToBt(setup.bodySize * 0.5f));
        compound->addChildShape(
            btTransform(btQuaternion::getIdentity(), ToBt(setup.bodyCenter - setup.centerOfMass)),
            box);
        btRigidBody* chassis = Add(
            compound, setup.mass,
            btTransform(btQuaternion::getIdentity(), ToBt(at + setup.centerOfMass)), kDynamic, -1);
        chassis->forceActivationState(DISABLE_DEACTIVATION);
        auto ray = std::make_unique<BareRaycaster>();
        ray->world = &world;
        ray->self = chassis;
        btRaycastVehicle::btVehicleTuning tuning;
        auto v = std::make_unique<btRaycastVehicle>(tuning, chassis, ray.get());
        // Axis indices for right, up and forward: x, y and z.
        v->setCoordinateSystem(0, 1, 2);
        // Wheels 0 and 1 are the front axle, 2 and 3 the rear; odd ones sit on the positive x
        // side.
        for (int k = 0; k < 4; ++k) {
            const bool front = k < 2;
            const Vec3 p(k % 2 ? setup.halfTrack : -setup.halfTrack, setup.wheelTopY,
                         front ? setup.frontAxleZ : setup.rearAxleZ);
            btWheelInfo& w =
                v->addWheel(ToBt(p - setup.centerOfMass), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                            setup.suspensionDistance, setup.wheelRadius, tuning, front);
            // Bullet multiplies the suspension force by the chassis mass, so spring and damper are
            // divided by it first. A spring of 60,000 on a 1,200 kg car becomes 50.
            w.m_suspensionStiffness = setup.spring / setup.mass;
            w.m_wheelsDampingCompression = w.m_wheelsDampingRelaxation = setup.damper / setup.mass;
            w.m_maxSuspensionTravelCm = setup.suspensionDistance * 100;
            w.m_frictionSlip = setup.friction;
            w.m_rollInfluence = setup.rollInfluence;
            // Each wheel may carry up to four times the vehicle's weight, but the limit is at
            // least 200,000 N. The weight term takes over above about 5,100 kg: 10,000 kg gives
            // 392,400 N.
            w.m_maxSuspensionForce = std::max(200000.0f, setup.mass * 9.81f * 4);
            v->setSteeringValue(front ? kCarSteerDegrees * eng::math::kDeg2Rad : 0, k);
            // Bullet wants a force at the tyre, not a torque, hence the division by the radius:
            // 350 N·m on a 0.35 m wheel is 1,000 N.
            v->applyEngineForce(front ? 0 : (bus ? kBusTorque : kCarTorque) / setup.wheelRadius, k);
        }
        world.addAction(v.get());
        if (bus) {
            auto* shell = Shape<btBoxShape>(ToBt((setup.bodySize + Vec3(0.2f)) * 0.5f));
            busTriggerOffset = btTransform(btQuaternion::getIdentity(),
                                           ToBt(setup.bodyCenter - setup.centerOfMass));
            busChassis = chassis;
            busTrigger = Add(
                shell, 0, chassis->getWorldTransform() * busTriggerOffset, kTrigger,
                kKinematic | kDynamic,
                btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            busTrigger->forceActivationState(DISABLE_DEACTIVATION);
        }
        // The vehicle holds only a raw pointer to its raycaster, so both are stored here to
        // outlive this call.
        raycasters.push_back(std::move(ray));
        vehicles.push_back(std::move(v));
    }

    void Step() {
        ++step;
        for (int i = 0; i < kWalkers; ++i) {
            walkers[i]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), ToBt(WalkerAt(i, step))));
            // Updates the broadphase at once with the walker's new place.
            world.updateSingleAabb(walkers[i]);
        }
        // Uses the chassis pose left by the previous step, so the shell trails the bus by one step
        // of movement.
        busTrigger->setWorldTransform(busChassis->getWorldTransform() * busTriggerOffset);
        world.updateSingleAabb(busTrigger);
        // With 0 substeps Bullet advances exactly once by the given time, with no accumulator or
        // interpolation, which matches one FixedStep.
        world.stepSimulation(kDt, 0, kDt);
    }
};

// What each world ended up doing, so the two can be seen to hold the same work.
void Count(benchmark::State& state, const eng::PhysicsWorld::Counts& n) {
    state.counters["objects"] = static_cast<double>(n.objects);
    state.counters["pairs"] = static_cast<double>(n.pairs);
    state.counters["manifolds"] = static_cast<double>(n.manifolds);
    state.counters["touching"] = static_cast<double>(n.touching);
}

// Gathers the same figures for the bare world. Pairs are overlapping bounding boxes and manifolds
// are pairs that reached the narrow phase; a manifold may hold no contact points, so touching
// counts only those that do.
eng::PhysicsWorld::Counts CountBare(btDiscreteDynamicsWorld& world) {
    eng::PhysicsWorld::Counts n;
    n.objects = static_cast<size_t>(world.getNumCollisionObjects());
    n.pairs = static_cast<size_t>(world.getPairCache()->getNumOverlappingPairs());
    n.manifolds = static_cast<size_t>(world.getDispatcher()->getNumManifolds());
    for (int i = 0; i < world.getDispatcher()->getNumManifolds(); ++i)
        if (world.getDispatcher()->getManifoldByIndexInternal(i)->getNumContacts() > 0)
            ++n.touching;
    return n;
}

// Both worlds first run two seconds so the vehicles have settled and are on their way.
void BM_OurFixedStep(benchmark::State& state) {
    OurStreet street(false);
    for (int i = 0; i < 100; ++i) street.Step();
    for (auto _ : state) street.Step();
    Count(state, street.world->counts());
    state.SetLabel("PhysicsWorld::FixedStep: sync, Bullet step, write-back, messages");
}
// A fixed number of steps, so both worlds end in the same state and their counters compare.
BENCHMARK(BM_OurFixedStep)->Unit(benchmark::kMicrosecond)->Iterations(6000)->Repetitions(3);

void BM_BareBulletStep(benchmark::State& state) {
    BareStreet street;
    for (int i = 0; i < 100; ++i) street.Step();
    for (auto _ : state) street.Step();
    Count(state, CountBare(street.world));
    state.SetLabel("the same bodies in btDiscreteDynamicsWorld, stepped directly");
}
// Must keep the iteration count of BM_OurFixedStep. Each repetition builds a new street and ends
// after 6,100 steps, or 122 simulated seconds.
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->Iterations(6000)->Repetitions(3);

// For scale: a whole engine frame of one fixed step with the AI drivers and controllers at work.
void BM_EngineFrameWithDrivers(benchmark::State& state) {
    OurStreet street(true);
    for (int i = 0; i < 100; ++i) {
        // The walkers are moved by hand before each frame, as Step does, because Walker overrides
        // no engine callback.
        for (Walker* w : street.walkers) w->Advance();
        street.engine->Frame(kDt);
    }
    for (auto _ : state) {
        for (Walker* w : street.walkers) w->Advance();
        street.engine->Frame(kDt);
    }
    state.SetLabel("engine frame: 21 AI drivers, controllers and the physics step");
}
BENCHMARK(BM_EngineFrameWithDrivers)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The same with 3,000 static building boxes around, as a city scene has.
void BM_EngineFrameInACity(benchmark::State& state) {
    OurStreet street(true, 3000);
    for (int i = 0; i < 100; ++i) {
        for (Walker* w : street.walkers) w->Advance();
        street.engine->Frame(kDt);
    }
    for (auto _ : state) {
        for (Walker* w : street.walkers) w->Advance();
        street.engine->Frame(kDt);
    }
    state.SetLabel("as above, with 3,000 static boxes");
}
// Same frame count as BM_EngineFrameWithDrivers, so the difference between the two times is the
// cost of the boxes.
BENCHMARK(BM_EngineFrameInACity)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
