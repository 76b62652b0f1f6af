// What the bus's contacts cost, met through real Bullet contacts: the speed gates, the cool-down
// that both kinds of hit share, and the traffic car that only makes a noise.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/road/RoadFixture.h"

namespace {

struct HitCounter {
    int env = 0, pedestrian = 0;
    float lastEnv = 0;
    void Env(float p) { ++env, lastEnv = p; }
    void Pedestrian(float) { ++pedestrian; }
    HitCounter() {
        CollisionsManager::OnEnvCollision.Subscribe(this, &HitCounter::Env);
        CollisionsManager::OnPedestrianCollision.Subscribe(this, &HitCounter::Pedestrian);
    }
    ~HitCounter() {
        CollisionsManager::OnEnvCollision.Unsubscribe(this, &HitCounter::Env);
        CollisionsManager::OnPedestrianCollision.Unsubscribe(this, &HitCounter::Pedestrian);
    }
};

struct SpeedCase {
    const char* tag;
    float speed;
    int envHits, pedestrianHits;
    float crashVolume;  // 0: no crash sound
};
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.tag << " at " << c.speed << " m/s";
}

class ContactSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(ContactSpeed, CountsAHitOnlyFromItsKindsSpeedOn) {
    const SpeedCase& c = GetParam();
    test::RoadFixture f;
    HitCounter hits;
    // A pedestrian is met by the bus's trigger, so it stands where only the trigger reaches.
    const bool pedestrian = std::string(c.tag) == "Pedestrian";
    f.BoxAhead(c.tag, pedestrian ? 0.6f : 0.3f, pedestrian ? layers::Pedestrian : layers::Default);
    f.body->SetVelocity({0, 0, c.speed});
    float volume = 0;
    size_t sounds = 0;
    for (int frame = 0; frame < 90; ++frame) {
        f.h.Step(1);
        sounds = std::max(sounds, f.effects->oneShots().size());
        for (const auto& v : f.effects->oneShots()) volume = v.volumeScale;
    }
    EXPECT_EQ(sounds, c.crashVolume > 0 ? 1u : 0u) << "crash sounds";
    EXPECT_NEAR(volume, c.crashVolume, 0.02f) << "the crash is louder the faster the bus";
    EXPECT_EQ(hits.env, c.envHits);
    EXPECT_EQ(hits.pedestrian, c.pedestrianHits);
    f.h.StepSeconds(1.5);
    const float expected = c.pedestrianHits ? 50.0f : c.envHits ? 100.0f - hits.lastEnv : 100.0f;
    EXPECT_NEAR(f.health->HealthPercentAge(), expected, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Road, ContactSpeed,
    ::testing::Values(SpeedCase{"Env", 1.99f, 0, 0, 0}, SpeedCase{"Env", 2.0f, 1, 0, 0.25f},
                      SpeedCase{"Env", 12.0f, 1, 0, 1}, SpeedCase{"Pedestrian", 0.99f, 0, 0, 0},
                      SpeedCase{"Pedestrian", 1.0f, 0, 1, 0}, SpeedCase{"AI", 5.0f, 0, 0, 0.5f},
                      SpeedCase{"AI", 15.0f, 0, 0, 1}));

TEST(Collisions, AnEnvironmentHitCostsItsImpactSpeedInPoints) {
    test::RoadFixture f;
    HitCounter hits;
    f.BoxAhead("Env", 0.3f);
    f.body->SetVelocity({0, 0, 12});
    f.h.StepSeconds(1);
    ASSERT_EQ(hits.env, 1);
    // The wall does not move, so the relative speed is the bus's own.
    EXPECT_NEAR(hits.lastEnv, 12.0f, 0.6f);
}

/// A contact as the engine hands it over, for the timing of repeated hits.
eng::Collision ContactWith(eng::GameObject* other) {
    eng::Collision c;
    c.gameObject = other;
    c.relativeVelocity = {0, 0, -5};
    return c;
}

TEST(Collisions, HitsWithinTheCoolDownCountOnceWhateverTheirKind) {
    test::RoadFixture f;
    HitCounter hits;
    eng::GameObject* wall = f.BoxAhead("Env", 40);
    eng::GameObject* person = f.BoxAhead("Pedestrian", 60, layers::Pedestrian);
    auto* personBox = person->GetComponent<eng::BoxCollider>();
    f.body->SetVelocity({0, 0, 5});
    f.h.Step(2);
    f.collisions->OnCollisionEnter(ContactWith(wall));
    f.h.StepSeconds(0.5);
    f.collisions->OnCollisionEnter(ContactWith(wall));
    f.collisions->OnTriggerEnter(*personBox);
    EXPECT_EQ(hits.env, 1) << "a second wall 0.5 s later";
    EXPECT_EQ(hits.pedestrian, 0) << "a pedestrian 0.5 s after a wall";
    f.h.StepSeconds(0.6);
    f.collisions->OnTriggerEnter(*personBox);
    EXPECT_EQ(hits.pedestrian, 1) << "after the cool-down";
    f.h.StepSeconds(0.5);
    f.collisions->OnCollisionEnter(ContactWith(wall));
    EXPECT_EQ(hits.env, 1) << "a wall 0.5 s after a pedestrian";
}

}  // namespace
