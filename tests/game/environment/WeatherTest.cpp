/*
 * Checks how a level's environment and rain flag become sky, rain, sound and wet roads. Most tests
 * open real career levels through Play, step the game time and read the skybox, the WeatherManager
 * and the playing sounds. A rainy day darkens slowly and then thunders and rains, while dry days
 * and all nights take their final look at once. The last tests leave the usual start out: they
 * open a scene directly, or drive EnvironmentManager and ToggleController in nearly empty scenes.
 * Skybox, catalogue and vehicle settings are global, so a test resets those it depends on.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundsData.h"
#include "game/environment/EnvironmentManager.h"
#include "game/environment/ToggleController.h"
#include "game/environment/WeatherManager.h"
#include "game/environment/WetLook.h"
#include "packages/vehicle/VehicleSettings.h"
#include "tests/game/environment/EnvironmentFixture.h"

namespace {

using envtest::Grey;
using envtest::Play;

// Counts the one-shot voices on the effects source that carry the thunder clip. Voices without a
// clip are skipped, or they would match a thunderSound that is null. Without an audio manager or
// effects source the count is 0.
int ThunderVoices() {
    AudioManager* audio = AudioManager::ins;
    if (!audio || !audio->vfxAudioSource) return 0;
    int n = 0;
    for (const auto& v : audio->vfxAudioSource->oneShots())
        if (v.clip && v.clip == audio->thunderSound) ++n;
    return n;
}

// The rain loop has its own source on the weather object, apart from the effects source that plays
// the thunder.
eng::AudioSource* RainLoop(WeatherManager& w) {
    return w.gameObject()->GetComponent<eng::AudioSource>();
}

// The first child of "road" speaks for all roads. The material is looked up afresh at each call,
// so a recoloured material and a swapped one both show.
std::shared_ptr<eng::Material> RoadMaterial(eng::Scene& scene) {
    eng::Transform* roads = scene.Find("City")->transform()->Find("road");
    return roads->GetChild(0)->gameObject()->GetComponent<eng::MeshRenderer>()->material;
}

TEST(Weather, ARainyVillageDayDarkensForTenSecondsThenThundersOnceAndRains) {
    Play play(LevelChoice::Career(14));  // Day_City_Village, rainy
    // Stops here if level 14 is no longer rainy, since everything below relies on it.
    ASSERT_TRUE(play.catalogue.SelectedRecord().rainyWeather);
    auto* weather = play.h.scene().FindObjectOfType<WeatherManager>();
    ASSERT_NE(weather, nullptr);
    // The colour is copied now, while the road is dry, to compare with after the rain has started.
    const eng::Vec4 dryRoad = RoadMaterial(play.h.scene())->color;
    // The tolerance allows for the few frames Play has already stepped, in which the darkening may
    // have begun.
    EXPECT_NEAR(Play::Exposure(), 1.5f, 0.05f) << "a rainy day starts as a bright day";
    EXPECT_EQ(Play::Tint(), Grey(128));
    EXPECT_FALSE(weather->IsRaining());
    EXPECT_TRUE(weather->IsTransitionRunning());

    ASSERT_TRUE(play.h.StepUntil([] { return eng::Time::time() >= 10.0f; }, 12));
    EXPECT_FALSE(weather->IsRaining()) << "still darkening after ten seconds";
    EXPECT_EQ(ThunderVoices(), 0);
    // The exposure falls from 1.5 to about 0.5. At ten seconds it must be nearly there but still
    // above 0.505, and the rain must find it below that.
    EXPECT_LT(Play::Exposure(), 0.55f);
    EXPECT_GT(Play::Exposure(), 0.505f);

    // With the check at ten seconds, this places the start of the rain between 10 and 11.2 s of
    // game time.
    ASSERT_TRUE(play.h.StepUntil([&] { return weather->IsRaining(); }, 2));
    EXPECT_LT(eng::Time::time(), 11.2f);
    EXPECT_EQ(ThunderVoices(), 1) << "one thunder, as the rain starts";
    EXPECT_EQ(Play::Tint(), Grey(65));
    EXPECT_LT(Play::Exposure(), 0.505f);
    eng::AudioSource* loop = RainLoop(*weather);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->loop);
    EXPECT_EQ(loop->clip, eng::DataAssets::Get<SoundsData>()._weatherSoundData.WeatherSoud);
    // The red channel must lose more than a fifth: a road at 0.5 has to end below 0.4.
    EXPECT_LT(RoadMaterial(play.h.scene())->color.x, dryRoad.x * 0.8f) << "the roads are wet";

    play.h.StepSeconds(1);
    EXPECT_FALSE(weather->IsTransitionRunning()) << "the transition is over: no second thunder";
    EXPECT_TRUE(weather->rainParticles->isPlaying()) << "it rains on";
}

// A level and the look it must have at once. The tint is a grey from 0 to 255, and rain also
// stands for wet roads.
struct SkyCase {
    int level;
    float exposure;
    int tint;
    bool rain;
};

class DrySkies : public ::testing::TestWithParam<SkyCase> {};

TEST_P(DrySkies, TakeTheirSkyAtOnceWithoutThunderOrLoop) {
    const SkyCase c = GetParam();
    Play play(LevelChoice::Career(c.level));
    auto* weather = play.h.scene().FindObjectOfType<WeatherManager>();
    ASSERT_NE(weather, nullptr);
    EXPECT_FLOAT_EQ(Play::Exposure(), c.exposure);
    EXPECT_EQ(Play::Tint(), Grey(c.tint));
    EXPECT_EQ(weather->IsRaining(), c.rain);
    EXPECT_EQ(weather->wetLook->IsWet(), c.rain);
    // Twelve seconds is longer than a rainy day needs to darken and thunder, so a transition
    // started by mistake would show by now.
    play.h.StepSeconds(12);
    EXPECT_EQ(ThunderVoices(), 0);
    // The source must exist on dry levels too; it just stays silent.
    EXPECT_FALSE(RainLoop(*weather)->isPlaying()) << "a rainy night has no rain loop";
    EXPECT_FLOAT_EQ(Play::Exposure(), c.exposure) << "nothing fades";
    EXPECT_EQ(weather->IsRaining(), c.rain);
}

// The rainy night belongs here because it skips the darkening: it rains from the start, without
// thunder or loop.
INSTANTIATE_TEST_SUITE_P(Weather, DrySkies,
                         ::testing::Values(SkyCase{0, 1.5f, 128, false},  // dry day
                                           SkyCase{3, 0.4f, 60, false},   // dry Night_City
                                           SkyCase{13, 0.4f, 60, true}),  // rainy village night
                         [](const auto& info) {
                             return "level" + std::to_string(info.param.level);
                         });

TEST(Weather, ASceneOpenedForAnotherEnvironmentShowsItsOwnNight) {
    test::Harness h;
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();
    BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
    // The catalogue says day while the scene loaded by name is a night one. The scene has to win:
    // exposure 0.4 and grey 60, not the day's 1.5 and 128.
    catalogue.selectedLevel = 0;  // a day level
    ASSERT_TRUE(h.engine().scenes().LoadSceneNow("Night_City"));
    h.Step(2);
    EXPECT_FLOAT_EQ(Play::Exposure(), 0.4f);
    EXPECT_EQ(Play::Tint(), Grey(60));
}

TEST(Environment, SpawnEnvPicksTheSkyAndObjectOfEachTypeAndNothingForAnUnknownOne) {
    test::Harness h;
    EnvironmentManager* m = nullptr;
    eng::GameObject *dc = nullptr, *dv = nullptr, *nc = nullptr, *nv = nullptr;
    h.Build([&](eng::Scene& s) {
        m = s.CreateObject("Environment Manager")->AddComponent<EnvironmentManager>();
        m->day_City = dc = s.CreateObject("day city");
        m->day_VillageCity = dv = s.CreateObject("day village");
        m->night_City = nc = s.CreateObject("night city");
        m->night_VillageCity = nv = s.CreateObject("night village");
    });
    // Two separate materials, because the checks compare pointers: the day types must share one
    // and the night types the other.
    m->daySkyBox = eng::Material::Create(eng::ShaderKind::Sky);
    m->nightSkyBox = eng::Material::Create(eng::ShaderKind::Sky);
    const struct {
        EnvironmentType type;
        eng::GameObject* object;
        std::shared_ptr<eng::Material> sky;
    } cases[] = {{EnvironmentType::Day_City, dc, m->daySkyBox},
                 {EnvironmentType::Day_City_Village, dv, m->daySkyBox},
                 {EnvironmentType::Night_City, nc, m->nightSkyBox},
                 {EnvironmentType::Night_City_Village, nv, m->nightSkyBox}};
    for (const auto& c : cases) {
        EXPECT_EQ(m->SpawnEnv(c.type, 3), c.object);
        EXPECT_EQ(eng::Environment::Get().skybox, c.sky);
    }
    const auto before = eng::Environment::Get().skybox;
    // The value 7 is none of the four types. The skybox must stay the night one that the last case
    // above has set.
    EXPECT_EQ(m->SpawnEnv(static_cast<EnvironmentType>(7), 3), nullptr);
    EXPECT_EQ(eng::Environment::Get().skybox, before) << "an unknown type leaves the sky";
}

TEST(Environment, TheToggleControllerFlipsTheSteeringModeAndRunsTheRainByHand) {
    test::Harness h;
    // The settings are global, so an input mode left by another test would upset the checks below.
    pkg::vehicle::VehicleSettings::Reset();
    ToggleController* t = nullptr;
    eng::ParticleSystem* rain = nullptr;
    h.Build([&](eng::Scene& s) {
        t = s.CreateObject("Toggle")->AddComponent<ToggleController>();
        rain = s.Instantiate(eng::fx::Rain())->GetComponent<eng::ParticleSystem>();
        t->rainParticles = rain;
        t->type = 2;
    });
    h.Step();
    using pkg::vehicle::TouchInputMode;
    auto& settings = pkg::vehicle::VehicleSettings::Get();
    EXPECT_EQ(settings.touchInputMode, TouchInputMode::SteeringWheel);
    // From type 2 with the steering wheel, the first toggle wraps to type 0 with buttons, and the
    // second brings the wheel back.
    t->ToggleSteeringButtons();
    EXPECT_EQ(t->type, 0);
    EXPECT_EQ(settings.touchInputMode, TouchInputMode::Buttons);
    t->ToggleSteeringButtons();
    EXPECT_EQ(settings.touchInputMode, TouchInputMode::SteeringWheel);
    // Switching the steering has left the bright day sky and the rain alone.
    EXPECT_FLOAT_EQ(Play::Exposure(), 1.5f);
    EXPECT_FALSE(rain->isPlaying());
    // Starts the same slow change as a rainy day: still dry after 9 s, raining by 12 s, and ending
    // at the same grey 65.
    t->WeatherTest();
    h.StepSeconds(9);
    EXPECT_FALSE(rain->isPlaying());
    h.StepSeconds(3);
    EXPECT_TRUE(rain->isPlaying());
    EXPECT_EQ(Play::Tint(), Grey(65));
}

}  // namespace
