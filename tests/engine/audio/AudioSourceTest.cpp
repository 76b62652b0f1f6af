/*
 * Tests audio sources from two sides: what the source says about itself, such as isPlaying and
 * time, and which voices the mixer lists. Each test builds an AudioWorld, whose source starts out
 * with a one second tone, and has a half second tone at hand for one-shots and short clips. Tests
 * move time on with Step or StepSeconds and then compare clip positions within a small tolerance,
 * since time advances in whole frames.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

#include "tests/engine/audio/AudioFixture.h"

using audiotest::AudioWorld;

TEST(AudioClip, DecodesAWavWithItsLengthAndRefusesBadFiles) {
    AudioWorld w;
    ASSERT_TRUE(w.shortTone);
    EXPECT_EQ(w.shortTone->name(), "short");
    EXPECT_EQ(w.shortTone->sampleRate(), 44100);
    EXPECT_EQ(w.shortTone->channels(), 1);
    EXPECT_NEAR(w.shortTone->length(), 0.5f, 1e-3f);
    EXPECT_NEAR(w.longTone->length(), 1.0f, 1e-3f);

    EXPECT_EQ(eng::AudioClip::Load(w.dir.File("missing.wav")), nullptr);
    // The temporary stream is destroyed at the end of this statement, which closes the file, so
    // the text is on disk before Load opens it.
    std::ofstream(w.dir.File("junk.ogg")) << "this is not a sound file";
    EXPECT_EQ(eng::AudioClip::Load(w.dir.File("junk.ogg")), nullptr);
}

TEST(AudioSource, PlayPauseUnPauseStopAreVisibleInTheMixer) {
    AudioWorld w;
    EXPECT_TRUE(w.audio->Voices().empty());
    w.source->Play();
    ASSERT_EQ(w.Playing().size(), 1u);
    EXPECT_TRUE(w.source->isPlaying());
    EXPECT_EQ(w.Playing()[0].clip, w.longTone);
    w.h.StepSeconds(0.25);
    EXPECT_NEAR(w.source->time(), 0.25f, 0.02f);

    w.source->Pause();
    EXPECT_FALSE(w.source->isPlaying());
    // Pausing keeps the voice: Playing leaves it out, but Voices still lists it with its paused
    // flag set.
    EXPECT_TRUE(w.Playing().empty());
    ASSERT_EQ(w.audio->Voices().size(), 1u);
    EXPECT_TRUE(w.audio->Voices()[0].paused);
    w.h.StepSeconds(0.5);
    EXPECT_NEAR(w.source->time(), 0.25f, 0.02f) << "a paused clip must not move on";

    w.source->UnPause();
    EXPECT_TRUE(w.source->isPlaying());
    w.h.StepSeconds(0.25);
    // 0.25 s before the pause and 0.25 s after it make 0.5 s; the half second spent paused adds
    // nothing.
    EXPECT_NEAR(w.source->time(), 0.5f, 0.03f);

    w.source->Pause();
    // The jump replaces the old position of about 0.5 s, so 0.1 s after resuming the clip stands
    // at 0.9 s, still short of its end.
    w.source->SetTime(0.8f);
    w.source->UnPause();
    w.h.StepSeconds(0.1);
    EXPECT_NEAR(w.source->time(), 0.9f, 0.02f) << "a jump made while paused holds on resuming";

    w.source->Stop();
    EXPECT_FALSE(w.source->isPlaying());
    EXPECT_TRUE(w.audio->Voices().empty());
}

TEST(AudioSource, AClipEndsByItselfUnlessItLoopsAndPlayRestartsIt) {
    AudioWorld w;
    w.source->clip = w.shortTone;
    w.source->Play();
    w.h.StepSeconds(0.4);
    EXPECT_TRUE(w.source->isPlaying());
    // 0.4 s and 0.2 s make 0.6 s, past the end of the 0.5 s clip, so its voice must be gone
    // without a Stop.
    w.h.StepSeconds(0.2);
    EXPECT_FALSE(w.source->isPlaying());
    EXPECT_TRUE(w.audio->Voices().empty());

    w.source->loop = true;
    w.source->Play();
    w.h.StepSeconds(1.3);
    EXPECT_TRUE(w.source->isPlaying());
    // Two full rounds of the 0.5 s clip use up 1.0 s of the 1.3 s, which leaves the position at
    // 0.3 s.
    EXPECT_NEAR(w.source->time(), 0.3f, 0.03f);
    ASSERT_EQ(w.Playing().size(), 1u);
    EXPECT_TRUE(w.Playing()[0].loop);
    // Play on a source that is already playing goes back to the beginning rather than being
    // ignored.
    w.source->Play();
    EXPECT_NEAR(w.source->time(), 0.0f, 1e-6f);
}

TEST(AudioSource, OneShotsOverlapScaleTheVolumeAndRetireWhenDone) {
    AudioWorld w;
    w.source->volume = 0.8f;
    w.source->Play();
    w.source->PlayOneShot(w.shortTone, 0.5f);
    // Six frames are the 0.1 s by which the second one-shot trails the first.
    w.h.Step(6);
    w.source->PlayOneShot(w.shortTone, 1.0f);
    auto voices = w.Playing();
    // Voices come in the order they were started: the source's own clip, then the two one-shots.
    // Gains are source volume times shot scale, so 0.8, then 0.8 * 0.5 = 0.4, then 0.8 * 1 = 0.8.
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_FLOAT_EQ(voices[0].gain, 0.8f);
    EXPECT_TRUE(voices[1].oneShot);
    EXPECT_FLOAT_EQ(voices[1].gain, 0.4f);
    EXPECT_FLOAT_EQ(voices[2].gain, 0.8f);
    EXPECT_FALSE(w.source->oneShots().empty());
    EXPECT_TRUE(w.source->isPlaying());

    // The first one-shot started 0.1 s before the second: it must retire first.
    w.h.StepSeconds(0.45);
    // The first one-shot has now run 0.55 s and is over, while the second has run 0.45 s and still
    // sounds beside the clip.
    EXPECT_EQ(w.Playing().size(), 2u);
    w.h.StepSeconds(0.1);
    // The second one-shot reaches 0.55 s and retires too. The one second clip is only at about
    // 0.65 s, so it is the voice that remains.
    ASSERT_EQ(w.Playing().size(), 1u);
    EXPECT_FALSE(w.Playing()[0].oneShot);

    // A one-shot alone does not make the source count as playing its clip.
    w.source->Stop();
    w.source->PlayOneShot(w.shortTone);
    EXPECT_FALSE(w.source->isPlaying());
    EXPECT_EQ(w.Playing().size(), 1u);
}

// One row of the gain table. Rows are filled in by position, so the order of these fields must
// match the initialisers below. The expected gain is volume * scale * listener, for example 0.5 *
// 0.8 * 0.5 = 0.2, and drops to 0 when the source is muted or its pitch is 0.
struct GainCase {
    float volume, scale, listener;
    bool mute;
    float pitch;
    float expected;
};

class AudioGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(AudioGain, TheMixerReportsSourceTimesShotTimesListenerVolume) {
    const GainCase c = GetParam();
    AudioWorld w;
    w.source->volume = c.volume;
    w.source->mute = c.mute;
    w.source->pitch = c.pitch;
    eng::AudioListener::volume = c.listener;
    w.source->PlayOneShot(w.shortTone, c.scale);
    w.h.Step();
    // Holds for the silent rows as well: a muted or standing voice stays in the list with gain 0
    // instead of being removed.
    ASSERT_EQ(w.Playing().size(), 1u);
    EXPECT_FLOAT_EQ(w.Playing()[0].gain, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioGain,
    ::testing::Values(GainCase{1, 1, 1, false, 1, 1}, GainCase{0.5f, 1, 1, false, 1, 0.5f},
                      GainCase{0.5f, 0.5f, 1, false, 1, 0.25f},
                      GainCase{1, 1, 0.2f, false, 1, 0.2f},
                      GainCase{0.5f, 0.8f, 0.5f, false, 1, 0.2f},
                      GainCase{1, 1, 1, false, 2, 1},    // pitch does not change the gain
                      GainCase{1, 1, 1, true, 1, 0},     // muted
                      GainCase{1, 1, 1, false, 0, 0}));  // standing still

TEST(AudioSource, PitchSetsHowFastTheClipRuns) {
    AudioWorld w;
    w.source->pitch = 2;
    w.source->Play();
    w.h.StepSeconds(0.25);
    // At pitch 2, a quarter second of real time covers half a second of the clip.
    EXPECT_NEAR(w.source->time(), 0.5f, 0.04f);
    ASSERT_EQ(w.Playing().size(), 1u);
    EXPECT_FLOAT_EQ(w.Playing()[0].pitch, 2.0f);
    w.h.StepSeconds(0.3);
    EXPECT_FALSE(w.source->isPlaying()) << "a 1 s clip at pitch 2 is over after 0.5 s";
}

TEST(AudioSource, ADisabledSourceOrObjectIsSilent) {
    AudioWorld w;
    w.source->SetEnabled(false);
    w.source->Play();
    w.source->PlayOneShot(w.shortTone);
    EXPECT_TRUE(w.audio->Voices().empty()) << "a disabled source must refuse to play";

    w.source->SetEnabled(true);
    w.source->Play();
    w.source->PlayOneShot(w.shortTone);
    EXPECT_EQ(w.Playing().size(), 2u);
    w.source->SetEnabled(false);
    // Disabling the source ends its one-shot as well as its clip.
    EXPECT_TRUE(w.audio->Voices().empty());
    EXPECT_FALSE(w.source->isPlaying());

    w.source->SetEnabled(true);
    w.source->Play();
    // Deactivating the object must silence the source just as disabling the component does.
    w.speaker->SetActive(false);
    EXPECT_TRUE(w.audio->Voices().empty());
    w.speaker->SetActive(true);
    EXPECT_TRUE(w.audio->Voices().empty()) << "without playOnAwake nothing resumes";
}

TEST(AudioSource, PlayOnAwakeStartsOnEveryEnableAndDestroyingTheObjectStopsIt) {
    // The argument makes the source start by itself, without a call to Play.
    AudioWorld w(true);
    EXPECT_TRUE(w.source->isPlaying());
    w.speaker->SetActive(false);
    w.speaker->SetActive(true);
    EXPECT_TRUE(w.source->isPlaying());
    // The clip starts afresh on activation; it does not resume from where it was cut off.
    EXPECT_NEAR(w.source->time(), 0.0f, 1e-6f);
    eng::Destroy(w.speaker);
    // Destroy only takes effect at the end of a frame, so one has to run before the voice can be
    // gone.
    w.h.Step();
    EXPECT_TRUE(w.audio->Voices().empty());
}

namespace {
/// Starts the engine sound from its Awake, before the source on its object has woken.
class EngineSound : public eng::Behaviour {
public:
    // The lookup succeeds although the source was added later, because a build wakes its
    // behaviours only once everything is wired up.
    void Awake() override { gameObject()->GetComponent<eng::AudioSource>()->Play(); }
};
}  // namespace

TEST(AudioSource, PlayFromAnAwakeInTheSameBuildStartsWhenTheSourceWakes) {
    AudioWorld w;
    eng::AudioSource* engine = nullptr;
    w.h.Build([&](eng::Scene& s) {
        eng::GameObject* bus = s.CreateObject("Bus");
        // Added before the source so that its Awake comes first. With playOnAwake off, only that
        // early Play can explain the sound.
        bus->AddComponent<EngineSound>();
        engine = bus->AddComponent<eng::AudioSource>();
        engine->clip = w.longTone;
        engine->playOnAwake = false;
    });
    EXPECT_TRUE(engine->isPlaying());
    engine->Stop();
    engine->SetEnabled(false);
    engine->Play();
    engine->SetEnabled(true);
    EXPECT_FALSE(engine->isPlaying()) << "a Play refused while disabled is not kept for later";
}

TEST(AudioSource, SoundRunsInRealTimeWhenTheGameIsPaused) {
    AudioWorld w;
    // Game time stands still from here on, yet the clip must advance by the full 0.5 s.
    eng::Time::SetTimeScale(0);
    w.source->Play();
    w.h.StepSeconds(0.5);
    EXPECT_NEAR(w.source->time(), 0.5f, 0.03f);
    // The time scale is static state, so it is put back for whichever test runs next.
    eng::Time::SetTimeScale(1);
}
