// The player's guidance through a real career level: the stop's bay catches a bus that pulls up
// in it with its door by the shelter (every bus of the catalogue), the HUD line says what is
// happening, a bus that drives past leaves the group waiting with the line leading back, the
// hint and the turn card step aside while the clock stands, and the dashboard follows the bus.
#include <gtest/gtest.h>

#include "engine/core/DataAssets.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bus/BusHud.h"
#include "game/core/BusSelection.h"
#include "game/core/LevelChoice.h"
#include "game/level/BusStops.h"
#include "game/level/LevelsManager.h"
#include "game/level/PathRenderer.h"
#include "game/level/RouteGuidance.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "packages/vehicle/VehicleController.h"
#include "tests/support/Harness.h"
#include "tests/support/UiDriver.h"

namespace {

using eng::Vec3;

/// A career level started as the player starts it, with bus `bus` of the catalogue.
struct Level {
    test::Harness h;
    LevelsManager* lm = nullptr;
    RouteGuidance* guidance = nullptr;
    explicit Level(int level, int bus = 0) {
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        eng::DataAssets::Get<BusSelection>().selectedBus = bus;
        LevelChoice choice;
        choice.level = level;
        EXPECT_TRUE(StartLevel(h.engine(), choice, StartPress::Now));
        h.Step(2);
        lm = LevelsManager::ins;
        guidance = eng::FindObjectOfType<RouteGuidance>();
    }
    eng::Transform* Bus() { return lm->player.Get(); }
    eng::Transform* Stop(int k) {
        return lm->Current().busStops1[static_cast<size_t>(k)]->transform();
    }
    /// The chosen bus's front door, ahead of its middle.
    static float Door() {
        return eng::DataAssets::Get<BusSelection>().Selected().body.length / 2 - 1.3f;
    }
    /// Puts the bus on the stop's lane `along` metres from the bay's middle, facing along it,
    /// rolling at `speed` m/s.
    void PutOnLane(eng::Transform* stop, float along, float speed) {
        Bus()->SetPositionAndRotation(stop->position() + stop->forward() * along + Vec3(0, 0.2f, 0),
                                      stop->rotation());
        lm->busRb->SetVelocity(stop->forward() * speed);
        lm->busRb->SetAngularVelocity(Vec3(0));
    }
    std::string Hint() { return guidance ? guidance->hint() : "<no guidance>"; }
};

/// Where a driver pulls up: the bus's front door level with the middle of the stop's shelter.
float DoorByShelter(eng::Transform* stop) {
    eng::Transform* shelter = stop->parent()->Find("Shelter Place");
    if (!shelter) return 1e6f;
    return stop->InverseTransformPoint(shelter->position()).z - Level::Door();
}

TEST(StopBay, EveryCatalogueBusStoppedWithItsDoorByTheShelterStartsBoarding) {
    const int buses = static_cast<int>(eng::DataAssets::Get<BusSelection>().buses.size());
    ASSERT_GE(buses, 2);
    for (int bus = 0; bus < buses; ++bus) {
        Level l(2, bus);
        ASSERT_NE(l.guidance, nullptr);
        eng::Transform* stop = l.Stop(0);
        // Stopped there, as the player leaves it after braking.
        l.PutOnLane(stop, DoorByShelter(stop), 0);
        EXPECT_TRUE(l.h.StepUntil([&] { return l.lm->busStopType == 1; }, 2))
            << "bus " << bus << " (" << eng::DataAssets::Get<BusSelection>().Selected().body.length
            << " m)";
    }
}

TEST(StopBay, TheLineSaysWhatIsHappeningFromTheApproachThroughBoarding) {
    Level l(2);
    eng::Transform* stop = l.Stop(0);
    l.PutOnLane(stop, -40, 0);
    l.h.StepSeconds(0.5);
    EXPECT_EQ(l.Hint(), "Stop in the bay");
    l.PutOnLane(stop, DoorByShelter(stop) - 2.0f, 1.0f);
    ASSERT_TRUE(l.h.StepUntil([&] { return l.lm->busStopType == 1; }, 3));
    // While the group boards the line counts the passengers who have sat down (the ones parented
    // to a seat, away from their group object).
    const PedestrianManager& group = l.lm->Current().pedestrianManager[0];
    const int n = static_cast<int>(group.pedestrians.size());
    int shownSeated = -1;
    bool countsMatched = true;
    l.h.StepUntil(
        [&] {
            int seated = 0;
            for (const auto& p : group.pedestrians)
                if (p->transform()->parent() != l.lm->Current().pedestriansParent[0]->transform())
                    ++seated;
            const std::string hint = l.Hint();
            if (hint.rfind("Passengers boarding ", 0) == 0) {
                countsMatched &= hint == "Passengers boarding " + std::to_string(seated) + "/" +
                                             std::to_string(n);
                shownSeated = std::max(shownSeated, seated);
            }
            return !l.lm->busRb->isKinematic();
        },
        40);
    EXPECT_TRUE(countsMatched);
    EXPECT_GE(shownSeated, n - 1) << "the count rose as the group sat down";
    EXPECT_EQ(l.lm->currentBusStop, 1);
    l.h.Step(2);
    EXPECT_TRUE(l.Hint() == "Drive to the next stop" || l.Hint() == "Wrong way: turn round")
        << l.Hint();
}

TEST(StopBay, ABusThatDrivesPastLeavesTheGroupWaitingAndTheLineLeadsBack) {
    Level l(2);
    eng::Transform* stop = l.Stop(0);
    const PedestrianManager& group = l.lm->Current().pedestrianManager[0];
    std::vector<Vec3> waiting;
    for (const auto& p : group.pedestrians) waiting.push_back(p->transform()->position());
    l.PutOnLane(stop, -14, 9.0f);
    // A driver going past keeps a foot on the throttle; lifted, the bus would slow in the bay.
    const uint64_t now = eng::Time::frameCount();
    l.h.script().HoldBetween(now + 1, now + 1 + 240, eng::KeyCode::W);
    l.h.StepSeconds(5);
    const float past = stop->InverseTransformPoint(l.Bus()->position()).z;
    ASSERT_GT(past, 25) << "the bus rolled through the bay and on";
    EXPECT_EQ(l.lm->busStopType, 0) << "the stop did not take a bus driving past";
    EXPECT_FALSE(l.lm->busRb->isKinematic());
    EXPECT_TRUE(l.lm->Current().pedestriansParent[0]->activeInHierarchy());
    for (size_t i = 0; i < waiting.size(); ++i) {
        EXPECT_TRUE(group.pedestrians[i]->activeInHierarchy()) << i;
        EXPECT_LT(glm::distance(group.pedestrians[i]->transform()->position(), waiting[i]), 0.2f)
            << i;
    }
    EXPECT_EQ(l.lm->pathRenderer->target.Get(), stop) << "the route keeps the missed stop";
    l.lm->busRb->SetVelocity(Vec3(0));
    l.h.StepSeconds(1);
    EXPECT_EQ(l.guidance->turn().kind, NextTurn::Kind::Back);
    EXPECT_EQ(l.Hint(), "Wrong way: turn round");
}

TEST(Dashboard, SpeedAndGearFollowTheBus) {
    struct Case {
        eng::KeyCode pedal;
        const char* gear;
        float sign;  // of the speed along the bus
    };
    for (const Case c : {Case{eng::KeyCode::W, "D", 1}, Case{eng::KeyCode::S, "R", -1}}) {
        Level l(2);
        auto* dash = eng::FindObjectOfType<BusDashboard>();
        ASSERT_NE(dash, nullptr);
        auto* vc = l.lm->player->gameObject()->GetComponent<pkg::vehicle::VehicleController>();
        l.h.StepSeconds(0.5);
        EXPECT_EQ(dash->gearText->text, "N") << "standing at the start";
        const uint64_t now = eng::Time::frameCount();
        l.h.script().HoldBetween(now + 1, now + 1 + 150, c.pedal);
        l.h.StepSeconds(1.2);
        const int early = std::stoi(dash->speedText->text);
        l.h.StepSeconds(1.0);
        const int later = std::stoi(dash->speedText->text);
        EXPECT_EQ(dash->gearText->text, c.gear);
        EXPECT_GT(later, early) << c.gear << ": the speed rises while the pedal is held";
        EXPECT_GT(later, 2);
        EXPECT_NEAR(static_cast<float>(later), std::fabs(vc->speedKmh()), 1.0f);
        EXPECT_GT(vc->speedKmh() * c.sign, 0);
    }
}

}  // namespace

namespace {

TEST(BusHudButtons, KeysPressTheButtonsAndTheFacesShowWhatIsOn) {
    struct Case {
        const char* button;
        eng::KeyCode key;
    };
    Level l(2);
    for (const Case c : {Case{"Head Lights Button", eng::KeyCode::F},
                         Case{"Left Indicator Button", eng::KeyCode::Q},
                         Case{"Hazard Lights Button", eng::KeyCode::X}}) {
        eng::GameObject* go = eng::FindObject(c.button);
        ASSERT_NE(go, nullptr) << c.button;
        auto* toggle = go->GetComponent<HudToggle>();
        ASSERT_NE(toggle, nullptr) << c.button;
        const bool before = toggle->on();
        const uint64_t now = eng::Time::frameCount();
        l.h.script().TapAt(now + 1, c.key);
        l.h.Step(3);
        EXPECT_NE(toggle->on(), before) << c.button << ": its key switched it";
        EXPECT_EQ(toggle->face->color, toggle->on() ? toggle->onColor : toggle->offColor)
            << c.button;
        EXPECT_FALSE(toggle->tooltip->activeSelf()) << "no pointer over it";
    }
    // The pointer over a button shows its name and key; moving off hides it again.
    test::UiDriver ui(l.h);
    auto* lights = eng::FindObject("Head Lights Button")->GetComponent<HudToggle>();
    l.h.input().QueueMouseMove(ui.CenterOf("Head Lights Button"));
    l.h.Step(2);
    EXPECT_TRUE(lights->tooltip->activeSelf());
    EXPECT_EQ(ui.ReadText("Tooltip Text"), "Head lights  [F]");
    l.h.input().QueueMouseMove(ui.CenterOf("Dashboard"));
    l.h.Step(2);
    EXPECT_FALSE(lights->tooltip->activeSelf());
}

}  // namespace

namespace {

// The bus faces +z; its right is +x (the side its doors open to the kerb).
TEST(NextTurnCard, TheHintAndTheCardGoWhileTheClockStandsAndAfterTheLevel) {
    Level l(1);
    auto shown = [&](const char* name) {
        eng::GameObject* go = l.h.scene().Find(name, true);
        return go && go->activeSelf();
    };
    l.h.StepSeconds(2);
    ASSERT_TRUE(shown("Next Turn"));
    ASSERT_FALSE(l.Hint().empty());
    eng::Time::SetTimeScale(0);  // as the pause panel does
    l.h.Step();
    EXPECT_FALSE(shown("Next Turn")) << "paused";
    EXPECT_EQ(l.Hint(), "") << "paused";
    eng::Time::SetTimeScale(1);
    l.h.Step();
    EXPECT_TRUE(shown("Next Turn")) << "resumed";
    // The complete screen (the developer shortcut completes the level).
    l.h.input().QueueKey(eng::KeyCode::J, true);
    l.h.Step(2);
    EXPECT_FALSE(shown("Next Turn")) << "behind the complete screen";
    EXPECT_EQ(l.Hint(), "") << "behind the complete screen";
    eng::Time::SetTimeScale(1);
}

TEST(NextTurnCard, ReadsTheLinesCornersAgainstTheBusHeading) {
    using K = NextTurn::Kind;
    struct Case {
        const char* name;
        std::vector<Vec3> line;
        K kind;
        float distance;
    };
    const Case cases[] = {
        {"straight to the end", {{0, 0, 0}, {0, 0, 40}, {0.5f, 0, 90}}, K::Straight, 90},
        {"right at the junction", {{0, 0, 0}, {0, 0, 60}, {50, 0, 60}}, K::Right, 60},
        {"left at the junction", {{0, 0, 0}, {0, 0, 25}, {-30, 0, 25}, {-30, 0, 80}}, K::Left, 25},
        {"a kink is not a turn", {{0, 0, 0}, {1, 0, 20}, {1, 0, 70}, {40, 0, 70}}, K::Right, 70},
        {"already turning right", {{0, 0, 0}, {8, 0, 6}, {60, 0, 6}}, K::Right, 0},
        {"the line leads back", {{0, 0, 0}, {0.5f, 0, -30}, {40, 0, -30}}, K::Back, 0},
    };
    for (const Case& c : cases) {
        const NextTurn t = FindNextTurn(c.line, Vec3(0, 0, 1));
        EXPECT_EQ(t.kind, c.kind) << c.name;
        EXPECT_NEAR(t.distance, c.distance, 0.6f) << c.name;
    }
}

}  // namespace

TEST(GuidanceHint, EveryPanelThatStopsTheBusDrawsOverIt) {
    // The hint ("Stop in the bay") must not cover the header of a panel the player has to read.
    Level l(1);
    auto order = [&](const char* name) {
        eng::GameObject* go = l.h.scene().Find(name, true);
        auto* canvas = go ? go->GetComponent<eng::Canvas>() : nullptr;
        EXPECT_NE(canvas, nullptr) << name;
        return canvas ? canvas->sortingOrder : 0;
    };
    const int hint = order("Guidance Canvas");
    for (const char* panel : {"Fuel Canvas", "Toll Plaza Canvas", "Road Canvas", "Boarding Canvas"})
        EXPECT_GT(order(panel), hint) << panel;
}
