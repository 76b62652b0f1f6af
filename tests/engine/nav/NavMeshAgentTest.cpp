/*
 * Tests an agent walking a generated road grid: path search, movement, stopping, warping, and
 * recovery when its mesh or position changes. AgentWorld supplies the engine, mesh and agent, and
 * each case then alternates between giving orders and stepping frames. SetDestination only accepts
 * a request; the path appears in a later step, so tests step at least once before looking at it.
 * The agent moves its object's transform, which is where positions are read from.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "tests/engine/nav/RoadGrid.h"
#include "tests/support/Harness.h"

using eng::NavMeshAgent;
using eng::Vec3;

namespace {

/// A headless engine with the nav system, a 10 x 10 block road grid as the scene's mesh and one
/// agent standing on the road at (25, 0, 0).
struct AgentWorld {
    test::Harness h;
    navtest::RoadGrid grid{10, 50, 8};
    eng::NavMeshSurface* surface = nullptr;
    eng::GameObject* walker = nullptr;
    NavMeshAgent* agent = nullptr;

    AgentWorld() {
        // Registered before the scene is built, so the surface and the agent are created with the
        // system already in place.
        h.engine().AddSystem<eng::NavSystem>();
        h.Build([&](eng::Scene& s) {
            surface = s.CreateObject("Roads")->AddComponent<eng::NavMeshSurface>();
            // The mesh is built before the agent is added, so the agent has ground to stand on
            // from the start.
            EXPECT_TRUE(surface->Build(grid.Geometry()));
            walker = s.CreateObject("Walker");
            walker->transform()->SetPosition({25, 0, 0});
            agent = walker->AddComponent<NavMeshAgent>();
            agent->speed = 5;
            agent->acceleration = 10;
        });
    }
    Vec3 at() const { return walker->transform()->position(); }
};

}  // namespace

TEST(NavMeshAgent, WalksTheRoadsToItsDestinationAtItsSpeed) {
    AgentWorld w;
    // The goal is 150 m away along x and 150 m along z. Roads run in both directions only, which
    // gives the 300 m trip and at least one turn.
    const Vec3 goal(175, 0, 150);
    ASSERT_TRUE(w.agent->isOnNavMesh());
    ASSERT_TRUE(w.agent->SetDestination(goal));
    // Accepted but not yet searched: a request is pending and there is no path until the step
    // below.
    EXPECT_TRUE(w.agent->pathPending());
    EXPECT_FALSE(w.agent->hasPath());
    w.h.Step();
    EXPECT_FALSE(w.agent->pathPending());
    ASSERT_TRUE(w.agent->hasPath());
    EXPECT_EQ(w.agent->pathStatus(), eng::NavMeshPathStatus::Complete);
    // Copied now, because the agent drops its path on arrival and the checks after the walk still
    // need the last corners.
    const auto corners = w.agent->pathCorners();
    ASSERT_GE(corners.size(), 3u) << "the trip needs at least one turn";
    for (const Vec3& c : corners) EXPECT_TRUE(w.grid.OnRoad(c));
    EXPECT_LT(glm::distance(corners.back(), goal), 1.0f);

    float remaining = w.agent->remainingDistance();
    const float startRemaining = remaining;
    EXPECT_GT(startRemaining, 250.0f) << "the trip is 300 m by the roads, less the corners it cuts";
    Vec3 last = w.at();
    const float dt = float(w.h.frameDt());
    // Steps are counted to time the trip. Reaching 5 m/s at 10 m/s² takes 0.5 s but covers just
    // 1.25 m, 0.25 s behind an agent at full speed; braking costs the same, which makes the half
    // second allowed below.
    int frames = 0;
    // The cap of 7200 frames turns an agent that does not arrive into a failed check instead of an
    // endless loop.
    while (w.agent->hasPath() && frames < 60 * 120) {
        w.h.Step();
        ++frames;
        ASSERT_TRUE(w.grid.OnRoad(w.at())) << "left the road at frame " << frames;
        // No frame may cover more ground than the speed allows, which also catches jumps between
        // corners.
        ASSERT_LE(glm::distance(w.at(), last), w.agent->speed * dt + 1e-3f);
        ASSERT_LE(w.agent->remainingDistance(), remaining + 1e-3f);
        remaining = w.agent->remainingDistance();
        last = w.at();
    }
    EXPECT_FALSE(w.agent->hasPath());
    EXPECT_LT(glm::distance(w.at(), corners.back()), 0.01f);
    EXPECT_FLOAT_EQ(w.agent->remainingDistance(), 0);
    // At 5 m/s, plus half a second to speed up and brake at 10 m/s².
    EXPECT_NEAR(frames * dt, startRemaining / 5.0f + 0.5f, 0.25f);
    const Vec3 heading = w.walker->transform()->forward();
    // The second-to-last corner exists because at least three were asserted above. A dot product
    // over 0.95 allows roughly 18 degrees between heading and last leg.
    EXPECT_GT(glm::dot(heading, glm::normalize(corners.back() - corners[corners.size() - 2])),
              0.95f)
        << "the agent should face the way it walked last";
}

TEST(NavMeshAgent, GameTimeDrivesItAndStoppingHoldsIt) {
    struct Case {
        float timeScale;
        bool stopped;
        float expectedMetres;
    };
    for (const Case c :
         {Case{1, false, 5}, Case{0, false, 0}, Case{2, false, 10}, Case{1, true, 0}}) {
        AgentWorld w;
        w.agent->acceleration = 1000;  // full speed at once, so distances are plain
        w.agent->SetDestination({200, 0, 0});
        // Gets the path search out of the way at normal time scale, so the measured second starts
        // with a path in hand.
        w.h.Step();
        const Vec3 start = w.at();
        eng::Time::SetTimeScale(c.timeScale);
        w.agent->isStopped = c.stopped;
        w.h.StepSeconds(1.0);
        // Restored before the checks because the scale is static and the next case walks its first
        // step at normal speed.
        eng::Time::SetTimeScale(1);
        EXPECT_NEAR(glm::distance(w.at(), start), c.expectedMetres, 0.1f)
            << "time scale " << c.timeScale << " stopped " << c.stopped;
        // Neither a pause nor isStopped may discard the path, so the agent could walk on later.
        EXPECT_TRUE(w.agent->hasPath());
    }
}

TEST(NavMeshAgent, StopsShortByTheStoppingDistance) {
    AgentWorld w;
    w.agent->stoppingDistance = 4;
    w.agent->SetDestination({100, 0, 0});
    // The goal is 75 m away, about 15 s at 5 m/s, so after 30 s the agent has long come to rest.
    w.h.StepSeconds(30);
    EXPECT_NEAR(glm::distance(w.at(), Vec3(100, 0, 0)), 4.0f, 0.1f);
    // The remaining distance is still measured to the destination itself, so it rests at 4 and not
    // at 0.
    EXPECT_NEAR(w.agent->remainingDistance(), 4.0f, 0.1f);
    EXPECT_FLOAT_EQ(glm::length(w.agent->velocity()), 0);
}

TEST(NavMeshAgent, AnAgentOffTheMeshReportsItAndRefusesDestinations) {
    AgentWorld w;
    w.walker->transform()->SetPosition({25, 0, 25});  // the middle of a block
    EXPECT_FALSE(w.agent->isOnNavMesh());
    EXPECT_FALSE(w.agent->SetDestination({100, 0, 0}));
    w.h.Step(5);
    EXPECT_FALSE(w.agent->hasPath());
    EXPECT_EQ(w.at(), Vec3(25, 0, 25)) << "an agent off the mesh must not move";

    // A target far outside the grid is refused, and the agent remains off the mesh as before.
    EXPECT_FALSE(w.agent->Warp({-300, 0, -300}));
    EXPECT_FALSE(w.agent->isOnNavMesh());
    // 1.5 m above a road is close enough to be accepted, and the height is then pulled down to the
    // surface.
    ASSERT_TRUE(w.agent->Warp({50, 1.5f, 60}));
    EXPECT_TRUE(w.agent->isOnNavMesh());
    EXPECT_NEAR(w.at().y, 0.0f, 0.05f) << "a warp lands on the road surface";
    EXPECT_TRUE(w.agent->SetDestination({100, 0, 0}));

    // Disabling the surface withdraws its mesh at once, without a step. Enabling it brings the
    // mesh back with no second Build call.
    w.surface->SetEnabled(false);
    EXPECT_EQ(eng::NavMesh::Current(), nullptr);
    EXPECT_FALSE(w.agent->isOnNavMesh());
    w.surface->SetEnabled(true);
    EXPECT_TRUE(w.agent->isOnNavMesh());
}

TEST(NavMeshAgent, MovingItByHandPlacesItThereAndFindsTheWayAgain) {
    AgentWorld w;
    w.agent->SetDestination({200, 0, 0});
    w.h.StepSeconds(1);
    ASSERT_TRUE(w.agent->hasPath());
    // Writes the transform directly, past the agent, and 2 m above the road. The agent must accept
    // the new place, settle onto the mesh and keep its destination.
    w.walker->transform()->SetPosition({150, 2, 100});
    w.h.Step(2);
    ASSERT_TRUE(w.agent->hasPath());
    const auto corners = w.agent->pathCorners();
    EXPECT_LT(glm::distance(corners.front(), Vec3(150, 0, 100)), 1.0f);
    EXPECT_LT(glm::distance(corners.back(), Vec3(200, 0, 0)), 1.0f);
    // The way from the new place, not from the old one: about 150 m by the roads.
    std::vector<Vec3> fresh;
    // An independent query from the same start gives the length to expect: 50 m along x plus 100 m
    // along z, less the corners cut.
    eng::NavMesh::Current()->CalculatePath(corners.front(), {200, 0, 0}, fresh);
    float length = 0;
    for (size_t i = 1; i < fresh.size(); ++i) length += glm::distance(fresh[i - 1], fresh[i]);
    EXPECT_NEAR(w.agent->remainingDistance(), length, 0.5f);
    EXPECT_GT(length, 120.0f);
}

TEST(NavMeshAgent, WarpDropsThePathAndDisablingForgetsIt) {
    AgentWorld w;
    w.agent->SetDestination({200, 0, 0});
    w.h.Step();
    ASSERT_TRUE(w.agent->hasPath());
    // Unlike a move through the transform, a warp gives up the destination, so the agent must
    // still be at (0,0,100) ten frames later.
    ASSERT_TRUE(w.agent->Warp({0, 0, 100}));
    EXPECT_FALSE(w.agent->hasPath());
    w.h.Step(10);
    EXPECT_LT(glm::distance(w.at(), Vec3(0, 0, 100)), 0.05f);

    w.agent->SetDestination({200, 0, 0});
    w.h.Step();
    // Switched off and on with no step between, so the path has to be forgotten by the
    // deactivation itself, and no new search may be left waiting.
    w.walker->SetActive(false);
    w.walker->SetActive(true);
    EXPECT_FALSE(w.agent->hasPath());
    EXPECT_FALSE(w.agent->pathPending());
}
