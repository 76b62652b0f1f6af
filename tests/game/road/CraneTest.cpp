// The recovery crane: the remembered pose, the heading squared to the grid, the bus put back at
// rest and released (unless it is broken down), the button's cool-down, the fuel-station and
// late-level rules, and the water that calls the crane.
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "game/level/PathRenderer.h"
#include "game/platform/Adverts.h"
#include "game/road/CollisionsManager.h"
#include "game/road/ResetPosition.h"
#include "tests/game/road/CareerScene.h"
#include "tests/game/road/RoadFixture.h"

namespace {

struct HeadingCase {
    float yaw, squared;
};
void PrintTo(const HeadingCase& c, std::ostream* os) {
    *os << c.yaw << " deg";
}
class Heading : public ::testing::TestWithParam<HeadingCase> {};

// Each yaw is divided by 90, rounded to a whole quarter and multiplied back. A half goes to the
// even quarter, so 45 (0.5) gives 0, while 135 (1.5) gives 180 and 225 (2.5) also gives 180.
TEST_P(Heading, RoundsToTheNearestQuarterWithHalvesToEven) {
    EXPECT_FLOAT_EQ(ResetPosition::SquaredHeading(GetParam().yaw), GetParam().squared);
}

// 350 expects 360 and not 0: the squared heading is not wrapped into one turn, so code that
// compares it with another angle has to allow for that.
INSTANTIATE_TEST_SUITE_P(Road, Heading,
                         ::testing::Values(HeadingCase{44, 0}, HeadingCase{46, 90},
                                           HeadingCase{45, 0}, HeadingCase{135, 180},
                                           HeadingCase{350, 360}, HeadingCase{225, 180},
                                           HeadingCase{0, 0}));

// The bus starts away from the origin, tilted, moving and spinning, so a reset that missed the
// position or either velocity would show up in the checks below.
TEST(Crane, BeforeAnyGoodPoseItPutsTheBusAtTheOriginAtRest) {
    test::RoadFixture f;
    f.bus->transform()->SetPosition({30, 4, -12});
    f.bus->transform()->SetEulerAngles({0, 70, 20});
    f.body->SetVelocity({3, 0, 8});
    f.body->SetAngularVelocity({0.5f, 2, 0});
    f.h.StepSeconds(1);  // no road under it: nothing is remembered
    f.crane->RestorePosition();
    EXPECT_NEAR(glm::length(f.bus->transform()->position()), 0, 1e-4f);
    EXPECT_NEAR(glm::length(f.body->velocity()), 0, 1e-4f);
    EXPECT_NEAR(glm::length(f.body->angularVelocity()), 0, 1e-4f) << "no spin is carried over";
    // One more physics step after the reset, so that spin coming back from the simulation itself
    // would be caught too.
    f.h.Step(1);
    EXPECT_NEAR(glm::length(f.body->angularVelocity()), 0, 1e-3f);
}

TEST(Crane, RemembersAPoseOnRoadOnlyWithAClearWayAhead) {
    test::RoadFixture f;
    // The fixture adds the crane without setting its masks, so the test chooses which layers count
    // as road and which as obstacles.
    f.crane->roads = layers::Mask(layers::Road);
    f.crane->env = layers::Mask(layers::Environment);
    // The road's top lies at -1.5 + 0.5 = -1, level with the underside of a 3 m high bus placed at
    // 0.5. It runs from z -200 to 200, so both places tried below are on it.
    f.h.Build([](eng::Scene& s) {
        eng::GameObject* road = s.CreateObject("Road");
        road->SetLayer(layers::Road);
        road->transform()->SetPosition({0, -1.5f, 0});
        road->AddComponent<eng::BoxCollider>()->SetSize({20, 1, 400});
    });
    f.h.Step(1);
    f.bus->transform()->SetPosition({0, 0.5f, -100});
    f.bus->transform()->SetEulerAngles({0, 40, 0});
    f.h.Step(1);
    // Sampling is called directly, so the pose is taken at this exact place and does not depend on
    // how many frames have run.
    f.crane->SamplePose();
    EXPECT_NEAR(glm::length(f.crane->restorePosition - eng::Vec3(0, 0.5f, -100)), 0, 1e-3f);
    // The heading is remembered as it was, 40 degrees; it is squared only when the bus is put
    // back.
    EXPECT_NEAR(f.crane->restoreRotation.y, 40, 1e-2f);
    // Further on, a wall 30 m ahead: that place is not remembered.
    f.bus->transform()->SetPosition({0, 0.5f, 50});
    f.bus->transform()->SetEulerAngles({0, 0, 0});
    // From the bus at z 50 to the wall at z 80 is 30 m between centres, about 24.5 m from the
    // bus's nose to the wall's near face. The road is still underneath, so the wall is the one
    // thing that can refuse this pose.
    f.h.Build([](eng::Scene& s) {
        eng::GameObject* wall = s.CreateObject("Wall");
        wall->SetLayer(layers::Environment);
        wall->SetTag(tags::Env);
        wall->transform()->SetPosition({0, 0.5f, 80});
        wall->AddComponent<eng::BoxCollider>()->SetSize({20, 5, 1});
    });
    f.h.Step(1);
    f.crane->SamplePose();
    EXPECT_NEAR(f.crane->restorePosition.z, -100, 1e-3f);
    f.crane->RestorePosition();
    EXPECT_NEAR(f.bus->transform()->position().z, -100, 1e-3f);
    EXPECT_NEAR(f.bus->transform()->eulerAngles().y, 0, 1e-2f) << "40 squares to 0";
}

struct HoldCase {
    float damage;  // what the bus has taken before the crane
    bool heldAfter;
};
void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << "damage " << c.damage;
}
class CraneHold : public ::testing::TestWithParam<HoldCase> {};

// The freeze is set after the damage has had time to run down, so every case reaches the crane
// already held and the result depends on health alone. Damage of 60 leaves a worn bus that still
// goes free; 100 leaves nothing and the hold stays.
TEST_P(CraneHold, ReleasesAHeldBusUnlessItIsBrokenDown) {
    test::RoadFixture f;
    f.health->DeductPoints(GetParam().damage);
    f.h.StepSeconds(1.5);
    // Held as a toll plaza (or the zero-health panel) holds it.
    f.body->SetConstraints(eng::RigidbodyConstraints::FreezePosition);
    f.crane->RestorePosition();
    EXPECT_EQ(f.body->constraints() != eng::RigidbodyConstraints::None, GetParam().heldAfter);
}

INSTANTIATE_TEST_SUITE_P(Road, CraneHold,
                         ::testing::Values(HoldCase{0, false}, HoldCase{60, false},
                                           HoldCase{100, true}));

TEST(Crane, KeepsABusWithAnEmptyTankHeld) {
    test::RoadFixture f;
    // This bare scene has no fuel logic, so the crane's question about the tank is answered by the
    // test. The bus is undamaged, which leaves the empty tank as the reason for the hold.
    f.crane->tankEmpty = [] { return true; };
    f.body->SetConstraints(eng::RigidbodyConstraints::FreezePosition);
    f.crane->RestorePosition();
    EXPECT_NE(f.body->constraints(), eng::RigidbodyConstraints::None);
}

// Looks the button up again on each call and dereferences the result unchecked, so use it only in
// a scene that has the button.
eng::Button& CraneButton(test::CareerScene& s) {
    return *s.h.scene().Find("Crane Button")->GetComponent<eng::Button>();
}

TEST(CraneButton, CannotBePressedAgainForThreeSeconds) {
    test::CareerScene s;
    ASSERT_TRUE(s.ui.Tap("Crane Button"));
    s.h.Step(1);
    EXPECT_FALSE(CraneButton(s).interactable);
    // The checks fall at about 2.5 s and 3.2 s after the tap, one on each side of the three-second
    // limit.
    s.h.StepSeconds(2.5);
    EXPECT_FALSE(CraneButton(s).interactable);
    s.h.StepSeconds(0.7);
    EXPECT_TRUE(CraneButton(s).interactable);
}

TEST(CraneButton, DoesNothingInsideAFuelStation) {
    test::CareerScene s;
    auto* crane = s.Bus()->GetComponent<ResetPosition>();
    crane->inFuelStation = [] { return true; };
    // The remembered place is set 30 m away, so a crane that did work would move the bus far
    // beyond the 1 m allowed below for settling.
    crane->restorePosition = s.Bus()->transform()->position() + eng::Vec3(0, 0, 30);
    const eng::Vec3 before = s.Bus()->transform()->position();
    ASSERT_TRUE(s.ui.Tap("Crane Button"));
    s.h.Step(1);
    // Still pressable: a refused use must not start the cool-down either.
    EXPECT_TRUE(CraneButton(s).interactable);
    EXPECT_LT(glm::length(s.Bus()->transform()->position() - before), 1.0f);
}

// Counts interstitial requests and ignores the other calls; a rewarded advert is reported as not
// loaded.
struct CountingAdverts : IAdvertCoordinator {
    int interstitials = 0;
    void ShowInterstitialAd() override { ++interstitials; }
    void ShowRecBanner() override {}
    void HideRecBanner() override {}
    void LoadBanner() override {}
    void SetRewardedAdType(RewardAdType) override {}
    void ShowRewardedAD() override {}
    RewardedAdState RewardedAdStatus() const override { return RewardedAdState::NotLoaded; }
};

struct LateLevelCase {
    // The level is a zero-based index, so 15 means the sixteenth level.
    int level, interstitials;
};
void PrintTo(const LateLevelCase& c, std::ostream* os) {
    *os << "level index " << c.level;
}
class CraneAdvert : public ::testing::TestWithParam<LateLevelCase> {};

TEST_P(CraneAdvert, FromTheSixteenthLevelEachCraneUseAsksForAnInterstitial) {
    test::CareerScene s(GetParam().level);
    CountingAdverts ads;
    Adverts::Register(&ads);
    const int before = ads.interstitials;
    ASSERT_TRUE(s.ui.Tap("Crane Button"));
    s.h.Step(1);
    // Adverts was given a pointer to a local object, so it has to be taken back before the test
    // ends.
    Adverts::Unregister(&ads);
    EXPECT_EQ(ads.interstitials - before, GetParam().interstitials);
}

INSTANTIATE_TEST_SUITE_P(Road, CraneAdvert,
                         ::testing::Values(LateLevelCase{14, 0}, LateLevelCase{15, 1},
                                           LateLevelCase{19, 1}));

// The subscriber is a plain function that can capture nothing, so its count lives out here and the
// test must zero it before subscribing.
int redraws = 0;
void CountRedraw() {
    ++redraws;
}

TEST(Water, ABusInTheRiverIsPutBackAndReleasedAndTheRouteIsRedrawn) {
    test::CareerScene s;
    s.h.StepSeconds(2);
    auto* crane = s.Bus()->GetComponent<ResetPosition>();
    // Read before the bus is moved, so it is the pose the crane should return to, whatever is
    // sampled afterwards.
    const eng::Vec3 remembered = crane->restorePosition;
    redraws = 0;
    PathRenderer::StopAndRestartPathRendereing.Subscribe(&CountRedraw);
    // Held by a toll panel when it goes into the water.
    s.Body().SetConstraints(eng::RigidbodyConstraints::FreezePosition);
    s.Bus()->transform()->SetPosition({445, -2.5f, 100});
    s.h.Step(3);
    PathRenderer::StopAndRestartPathRendereing.Unsubscribe(&CountRedraw);
    // Three frames pass after the bus enters the water, yet one redraw is expected, so the rescue
    // must not repeat while the bus is being put back.
    EXPECT_EQ(redraws, 1);
    EXPECT_LT(glm::length(s.Bus()->transform()->position() - remembered), 0.5f);
    EXPECT_FALSE(s.Held());
}

}  // namespace
