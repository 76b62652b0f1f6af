#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetPath.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"
#include "game/audio/RadioSounds.h"
#include "game/audio/SoundsData.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "tests/support/Harness.h"

namespace {

/// A gameplay scene of a career level, as the menu would open it, with a fresh sound asset as a
/// new run of the game has (the asset keeps the running siren's handle across scenes).
struct Level {
    test::Harness h{0.1};
    std::string sceneName;
    explicit Level(int index) {
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        eng::DataAssets::Reset<SoundsData>();
        eng::DataAssets::Reset<LevelDataContainer>();
        StartLevel(h.engine(), LevelChoice::Career(index));
        sceneName = h.scene().name();
        h.Step();
    }
    /// One-shots on the hub's effects source that play `clip` right now.
    int Playing(const std::shared_ptr<eng::AudioClip>& clip, float* gain = nullptr) {
        int n = 0;
        for (const auto& v : eng::AudioSystem::Current()->Voices())
            if (v.oneShot && v.clip == clip &&
                v.source == AudioManager::ins->vfxAudioSource.Get()) {
                ++n;
                if (gain) *gain = v.gain;
            }
        return n;
    }
};

TEST(Audio, SirenFollowsTheLevelsParityAndItsTiming) {
    struct Case {
        int level;
        bool police;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.level);
        Level l(c.level);
        SoundsData& sounds = eng::DataAssets::Get<SoundsData>();
        const auto& siren = c.police ? sounds._policeSoundData.PoliceSound
                                     : sounds._ambulanceSoundData.AmbulanceSound;
        const auto& other = c.police ? sounds._ambulanceSoundData.AmbulanceSound
                                     : sounds._policeSoundData.PoliceSound;
        ASSERT_TRUE(siren);
        EXPECT_EQ(c.police, AudioManager::ins->_policeSounds != nullptr);
        // Times from the hub's start, which ran in the scene's first frame.
        const double start = eng::Time::time() - 0.1;
        auto stepTo = [&](double t) { l.h.StepSeconds(start + t - eng::Time::time()); };
        stepTo(14.5);
        EXPECT_EQ(l.Playing(siren), 0) << "the first siren waits 15 s";
        stepTo(15.5);
        float gain = 0;
        EXPECT_EQ(l.Playing(siren, &gain), 1);
        EXPECT_NEAR(gain, 0.8f, 1e-4f);
        EXPECT_EQ(l.Playing(other), 0);
        // It sounds again 8 s after the clip ended (10 s delay + its length - 2 s after it began).
        const float again = 10 + siren->length() - 2;
        ASSERT_LT(siren->length(), again - 0.5f);
        stepTo(15 + again - 0.5);
        EXPECT_EQ(l.Playing(siren), 0) << "the first play has ended and the next is not due";
        stepTo(15 + again + 0.5);
        EXPECT_EQ(l.Playing(siren), 1);
    }
}

// The siren's sequence handle lives in the sound asset, which outlives the scene: a handle left
// by an unloaded scene must read as not running, so the next scene starts its own siren, while
// within one scene the kept handle stops a second sequence from starting.
TEST(Audio, TheSirenHandleKeptInTheSoundAssetStartsOneSirenPerScene) {
    Level l(0);
    SoundsData& sounds = eng::DataAssets::Get<SoundsData>();
    AmbulanceSoundData& ambulance = sounds._ambulanceSoundData;
    auto& routines = l.h.engine().routines();
    const eng::RoutineHandle first = ambulance.routine;
    ASSERT_TRUE(routines.IsRunning(first))
        << "the hub started the siren and kept its handle in the asset";
    AudioManager::ins->PoliceOrAmbulanceSound();
    EXPECT_EQ(ambulance.routine, first) << "a running siren is not started twice";
    l.h.StepSeconds(15.5);
    EXPECT_EQ(l.Playing(ambulance.AmbulanceSound), 1);

    // Restart the level: the old scene's sequence ends with it, but its handle stays in the asset.
    l.h.engine().scenes().LoadSceneNow(l.sceneName);
    l.h.Step();
    EXPECT_FALSE(routines.IsRunning(first));
    const eng::RoutineHandle second = ambulance.routine;
    EXPECT_NE(second, first) << "the new scene started a siren of its own";
    EXPECT_TRUE(routines.IsRunning(second));
    l.h.StepSeconds(14);
    EXPECT_EQ(l.Playing(ambulance.AmbulanceSound), 0) << "the new siren waits its 15 s";
    l.h.StepSeconds(1.5);
    EXPECT_EQ(l.Playing(ambulance.AmbulanceSound), 1);
}

TEST(Audio, HornAndCarHornAndPlayerSources) {
    Level l(3);
    SoundsData& sounds = eng::DataAssets::Get<SoundsData>();
    auto horn = eng::AudioClip::Load(eng::AssetPath("audio/bus_horn.ogg"));
    AudioManager::ins->BTNHorn(horn);
    l.h.Step();
    float gain = 0;
    EXPECT_EQ(l.Playing(horn, &gain), 1);
    EXPECT_NEAR(gain, 1.0f, 1e-4f);
    sounds._trafficSoundData.PlayHornSound(TraffiVehicleType::Bus);
    l.h.Step();
    EXPECT_EQ(l.Playing(sounds._trafficSoundData.CarHornClip), 0) << "a bus does not honk";
    sounds._trafficSoundData.PlayHornSound(TraffiVehicleType::Car);
    l.h.Step();
    EXPECT_EQ(l.Playing(sounds._trafficSoundData.CarHornClip, &gain), 1);
    EXPECT_NEAR(gain, 0.75f, 1e-4f);

    eng::GameObject* bus = eng::FindWithTag("Player");
    auto* engine = bus->AddComponent<eng::AudioSource>();
    sounds.TogglePlayerAudioSources(false);
    EXPECT_FALSE(engine->enabled());
    sounds.TogglePlayerAudioSources(true);
    EXPECT_TRUE(engine->enabled());
}

TEST(Audio, EnginePitchFollowsTheSpeedWithinItsRange) {
    test::Harness h;
    BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
    MyCarSound* sound = nullptr;
    eng::Rigidbody* body = nullptr;
    h.Build([&](eng::Scene& s) {
        auto* go = s.CreateObject("car");
        body = go->AddComponent<eng::Rigidbody>();
        body->SetUseGravity(false);
        sound = go->AddComponent<MyCarSound>();
        sound->audioSource = go->AddComponent<eng::AudioSource>();
        sound->rb = body;
    });
    h.Step();
    EXPECT_FLOAT_EQ(sound->audioSource->pitch, 0.05f);
    struct Case {
        float speed, pitch;
    };
    for (const Case c : {Case{0.02f, 0.05f}, Case{0.6f, 0.6f}, Case{20.0f, 1.1f}}) {
        body->SetVelocity({0, 0, c.speed});
        h.Step();
        EXPECT_NEAR(sound->pitchFromCar, c.pitch, 1e-3f) << c.speed;
        EXPECT_NEAR(sound->audioSource->pitch, c.pitch, 1e-3f);
    }
}

TEST(Audio, AFailedRadioClipLeavesItsFlagFalse) {
    Level l(1);
    RadioSounds& radio = eng::DataAssets::Reset<RadioSounds>();
    radio.Radio1AR = "audio/no_such_radio.ogg";
    radio.Radio2AR = "../outside/radio.ogg";
    radio.StartDownloadClips();
    l.h.StepUntil([&] { return radio.clipsDownloaded[0]; }, 5);
    l.h.Step(10);
    EXPECT_TRUE(radio.clipsDownloaded[0]);
    EXPECT_TRUE(radio.Radio0Clip);
    EXPECT_FALSE(radio.clipsDownloaded[1]);
    EXPECT_FALSE(radio.clipsDownloaded[2]) << "a reference out of the content folder is refused";
    EXPECT_FALSE(radio.Radio1Clip);
}

}  // namespace
