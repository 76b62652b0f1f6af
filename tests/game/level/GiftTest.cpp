// Level 0's gifts in the real gameplay scene: the bus collects each once, the counter, the coin
// sound and the burst follow; anything else passing through leaves a gift where it is.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/core/DataAssets.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/BusStops.h"
#include "game/level/GiftCollector.h"
#include "game/level/GiftCollectorUI.h"
#include "game/level/LevelsManager.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "tests/engine/render/OffscreenFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/UiDriver.h"

namespace {

// Checks gifts mostly in the real level 0: the Level0 fixture boots the game, starts the level,
// gets past the boarding and gathers the gift objects. Tests then place a body on a gift, let
// physics run, and read the counter, the coin voices and the burst; without those frames nothing
// would be collected. The spinning test uses a small headless scene of its own, and the last test
// starts free ride to look at its HUD.
TEST(Gifts, TheCounterKeepsItsSingleLeadingZeros) {
    const struct {
        int collected, total;
        // One 0 goes in front of each number instead of padding to a fixed width, so 12 of 15
        // reads 012/015.
        const char* text;
    } cases[] = {{0, 5, "00/05"}, {3, 5, "03/05"}, {5, 5, "05/05"}, {12, 15, "012/015"}};
    for (const auto& c : cases) EXPECT_EQ(GiftCounterText(c.collected, c.total), c.text);
}

// Members are initialised in the order they stand, so the harness exists before the UI driver
// takes it, and the catalogue is reset before the constructor body boots the game. EXPECT does not
// stop a test, so a failed start can leave `gifts` empty; tests check the list before indexing it.
struct Level0 {
    test::Harness h;
    test::UiDriver ui{h};
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();
    eng::GameObject* bus = nullptr;
    std::vector<eng::GameObject*> gifts;

    eng::Renderer* renderer = nullptr;

    Level0() {
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        // CITYBUS_SHOTS=dir renders the play offscreen and keeps pictures of it there.
        if (std::getenv("CITYBUS_SHOTS"))
            renderer = &h.engine().AddSystem<eng::Renderer>(
                eng::RenderSettings{eng::RenderSettings::Mode::Offscreen, 960, 540});
        StartLevel(h.engine(), LevelChoice::Career(0));
        h.Step(2);
        EXPECT_TRUE(ui.Tap("Start Button"));
        h.Step(2);
        bus = h.scene().FindWithTag("Player");
        // Level 0 begins at its pick-up terminal: F1 puts the bus there, and the gifts count
        // once the crowd has boarded.
        h.script().TapAt(h.engine().time().frameCount + 1, eng::KeyCode::F1);
        // Waiting on the counter itself means the fixture need not know how long the boarding
        // takes.
        EXPECT_TRUE(h.StepUntil([&] { return h.scene().Find("Gift Counter") != nullptr; }, 60))
            << "the counter shows after the boarding";
        if (eng::GameObject* root = h.scene().Find("Gifts"))
            for (int i = 0; i < root->transform()->childCount(); ++i)
                gifts.push_back(root->transform()->GetChild(i)->gameObject());
    }
    void Shot(const std::string& name) {
        // `renderer` is set only when CITYBUS_SHOTS is, so this return also keeps a null getenv
        // result out of the string below.
        if (!renderer || !renderer->hasGL()) return;
        renderer->RenderNow();
        renderer->SaveScreenshot(std::string(std::getenv("CITYBUS_SHOTS")) + "/" + name);
    }
    std::string Counter() {
        eng::GameObject* t = h.scene().Find("Gift Counter Text");
        return t ? t->GetComponent<eng::Text>()->text : "(no counter)";
    }
    /// Puts `body` in the middle of `gift` and lets physics run `seconds`.
    void Park(eng::GameObject* body, eng::GameObject* gift, double seconds = 0.2) {
        body->transform()->SetPosition(gift->transform()->position() + eng::Vec3(0, 0.6f, 0));
        // Clears any speed from before the move, so the body stays at the gift instead of driving
        // on. A body without a Rigidbody is simply moved.
        if (auto* rb = body->GetComponent<eng::Rigidbody>()) rb->SetVelocity(eng::Vec3(0));
        h.StepSeconds(seconds);
    }
    /// Coin sounds that began in the last `seconds`.
    int NewCoinVoices(double seconds) {
        auto* ui = h.scene().FindObjectOfType<GiftCollectorUI>(true);
        int n = 0;
        // The null check matters if the UI has no sound assigned: voices without a clip would
        // otherwise match and be counted. A small `time` marks a voice that began recently.
        for (const auto& v : AudioManager::ins->vfxAudioSource->oneShots())
            if (v.clip && v.clip == ui->_coinCollectSound && v.time < seconds) ++n;
        return n;
    }
};

TEST(Gifts, FiveGiftsLieOnLevel0sRoadsApartAndClearOfItsStops) {
    Level0 l;
    ASSERT_EQ(l.gifts.size(), 5u);
    const eng::NavMesh* mesh = eng::NavMesh::Current();
    ASSERT_NE(mesh, nullptr);
    const AllLevels& route = LevelsManager::ins->allLevels[0];
    for (size_t i = 0; i < l.gifts.size(); ++i) {
        const eng::Vec3 p = l.gifts[i]->transform()->position();
        const eng::NavMeshHit hit = mesh->SamplePosition(p, 2);
        EXPECT_TRUE(hit.hit) << "gift " << i << " is on the road the bus drives";
        // The route keeps its stops in two places, the busStops1 list and the single busStops2,
        // and both get the same clearance of 25.
        for (const auto& stop : route.busStops1)
            EXPECT_GT(glm::distance(p, stop->transform()->position()), 25) << "gift " << i;
        EXPECT_GT(glm::distance(p, route.busStops2->transform()->position()), 25);
        // Spacing is measured between neighbours in the list: gift 1 against 0, 2 against 1. Gifts
        // 0 and 2 are not compared.
        if (i > 0) {
            EXPECT_GT(glm::distance(p, l.gifts[i - 1]->transform()->position()), 40)
                << "gifts " << i - 1 << " and " << i << " are spread out";
        }
    }
}

TEST(Gifts, TheBusCollectsEachGiftOnceToFiveOfFiveWithCoinsSoundAndBurst) {
    Level0 l;
    ASSERT_EQ(l.gifts.size(), 5u);
    EXPECT_TRUE(l.h.scene().Find("Gift Counter")) << "shown on level 0 after the boarding";
    EXPECT_EQ(l.Counter(), "00/05");
    eng::GameObject* done = l.h.scene().Find("All Gifts Collected", true);
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(done->activeInHierarchy());
    auto* ui = l.h.scene().FindObjectOfType<GiftCollectorUI>(true);
    eng::ParticleSystem* burst = ui->_coinCollectParticle.Get();
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->gameObject()->activeSelf());

    for (size_t i = 0; i < l.gifts.size(); ++i) {
        const eng::Vec3 model = l.gifts[i]->transform()->GetChild(0)->position();
        if (i == 0) {
            // From just behind the gift, as the bus comes up to it.
            l.bus->transform()->SetPosition(l.gifts[i]->transform()->position() +
                                            eng::Vec3(0, 0.6f, 0) -
                                            l.bus->transform()->forward() * 14.0f);
            l.h.StepSeconds(0.5);
            l.Shot("gift-ahead.png");
        }
        l.Park(l.bus, l.gifts[i], 0.1);
        EXPECT_FALSE(l.gifts[i]->activeSelf()) << "gift " << i << " is taken";
        EXPECT_EQ(l.Counter(), GiftCounterText(static_cast<int>(i) + 1, 5));
        // The 0.15 window covers the 0.1 seconds Park just ran. The previous gift's sound is at
        // least 0.5 seconds old, thanks to the wait later in the loop, so it is left out.
        EXPECT_EQ(l.NewCoinVoices(0.15), 1) << "one coin sound";
        EXPECT_TRUE(burst->gameObject()->activeSelf());
        EXPECT_LT(glm::distance(burst->transform()->position(), model), 0.01f)
            << "the coins burst where the gift was";
        l.h.StepSeconds(0.5);  // staying in the trigger counts nothing more
        EXPECT_EQ(l.Counter(), GiftCounterText(static_cast<int>(i) + 1, 5));
        EXPECT_EQ(done->activeInHierarchy(), i == 4);
    }
    EXPECT_EQ(l.Counter(), "05/05");
    l.Shot("gifts-05-of-05.png");
}

TEST(Gifts, ACarDrivingThroughAGiftLeavesIt) {
    Level0 l;
    ASSERT_FALSE(l.gifts.empty());
    eng::GameObject* car = nullptr;
    l.h.Build([&](eng::Scene& s) {
        car = s.CreateObject("Traffic Car");
        // The body and the collider let the car take part in physics as the bus does, so the gift
        // staying put says something about who may collect it.
        car->AddComponent<eng::Rigidbody>()->SetMass(1200);
        car->AddComponent<eng::BoxCollider>()->SetSize({1.8f, 1.4f, 4.2f});
    });
    l.Park(car, l.gifts[0], 0.3);
    EXPECT_TRUE(l.gifts[0]->activeSelf());
    EXPECT_FALSE(l.gifts[0]->GetComponent<GiftCollector>()->oneTime);
    EXPECT_EQ(l.Counter(), "00/05");
}

TEST(Gifts, AGiftOutOfEveryCamerasViewDoesNotSpinAndTurnsAgainOnceSeen) {
    rendertest::Offscreen headless(64, 64, eng::RenderSettings::Mode::Headless);
    eng::Transform* cam = nullptr;
    eng::Transform* model = nullptr;
    headless.harness().Build([&](eng::Scene& s) {
        eng::GameObject* c = s.CreateObject("Camera");
        c->AddComponent<eng::Camera>();
        cam = c->transform();
        eng::GameObject* m = s.CreateObject("Gift Model");
        m->transform()->SetPosition({0, 0, 10});
        m->AddComponent<eng::MeshRenderer>(eng::meshes::Box(eng::Vec3(1)), eng::models::Painted());
        m->AddComponent<GiftRotater>();
        model = m->transform();
    });
    headless.harness().StepSeconds(0.5);
    const eng::Quat seen = model->rotation();
    // Half a second at that rate is about 50 degrees, or 0.87 radians, comfortably over the limit
    // of 0.5.
    EXPECT_GT(glm::angle(seen), 0.5f) << "in view it turns, about 100 degrees a second";
    cam->SetRotation(eng::math::Euler(0, 180, 0));
    // Two frames pass before the rotation is recorded, so a last turn made while the camera swings
    // away is not taken for spinning unseen.
    headless.harness().Step(2);
    const eng::Quat away = model->rotation();
    headless.harness().StepSeconds(0.5);
    EXPECT_EQ(model->rotation(), away) << "unseen, it stays still";
    // The quaternion takes w first, so this is the identity and the camera faces the model at z =
    // 10 again.
    cam->SetRotation(eng::Quat(1, 0, 0, 0));
    headless.harness().StepSeconds(0.5);
    EXPECT_NE(model->rotation(), away) << "seen again, it turns again";
}

}  // namespace

namespace {

/// Every pill the HUD shows in free ride says something: the level pill names the mode, and the
/// career's timer and gift counter stay away.
TEST(FreeRideHud, ShowsNoEmptyPill) {
    test::Harness h;
    eng::DataAssets::Reset<LevelDataContainer>();
    BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
    StartLevel(h.engine(), LevelChoice::FreeRide());
    h.Step(3);
    eng::GameObject* hud = h.scene().Find("HUD");
    ASSERT_NE(hud, nullptr);
    int pills = 0;
    // Pills are picked among the HUD's direct children by name. Their texts may sit deeper, so the
    // whole subtree is searched, and one visible, non-empty text is enough.
    for (int i = 0; i < hud->transform()->childCount(); ++i) {
        eng::GameObject* child = hud->transform()->GetChild(i)->gameObject();
        if (!child->activeInHierarchy()) continue;
        const std::string& name = child->name();
        if (name.find("Pill") == std::string::npos && name.find("Timer") == std::string::npos &&
            name.find("Counter") == std::string::npos)
            continue;
        ++pills;
        bool saysSomething = false;
        for (auto* text : child->GetComponentsInChildren<eng::Text>())
            if (text->gameObject()->activeInHierarchy() && !text->text.empty())
                saysSomething = true;
        EXPECT_TRUE(saysSomething) << name << " is shown empty";
    }
    // Without this, a HUD that shows no pill would pass the loop unchecked.
    EXPECT_GE(pills, 1);
    EXPECT_EQ(h.scene().Find("Level Text")->GetComponent<eng::Text>()->text, "FREE RIDE");
    EXPECT_EQ(h.scene().Find("Gift Counter"), nullptr);
    EXPECT_EQ(h.scene().Find("Timer"), nullptr);
}

}  // namespace
