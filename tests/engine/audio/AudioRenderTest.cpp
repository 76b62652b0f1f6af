/*
 * Renders the mix into sample buffers and judges it by loudness and frequency, so nothing has to
 * be heard through speakers. The fixture gives each test its own AudioWorld and skips the test
 * when the device cannot render. A test changes the source or the listener, then calls Listen,
 * which steps the engine, throws away a warm-up stretch and returns the samples to measure. The
 * last test stands outside the fixture and checks which output AudioDevice settles on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/engine/audio/AudioFixture.h"

using audiotest::AudioWorld;
using audiotest::Frequency;
using audiotest::Rms;

namespace {

constexpr int kWarmUp = 2048;   // OpenAL eases gain changes in; measure after that
constexpr int kMeasure = 8820;  // 0.2 s

/// Renders the current mix after letting it settle.
std::vector<float> Listen(AudioWorld& w) {
    // Volume, pitch and mute are plain field writes, so the engine gets a frame to act on them
    // before any samples are rendered.
    w.h.Step();
    // The result is dropped on purpose: it may still hold the fade from the previous level.
    w.audio->Render(kWarmUp);
    return w.audio->Render(kMeasure);
}

}  // namespace

class AudioRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!w.audio->device().canRender())
            GTEST_SKIP() << "this OpenAL has no loopback device to render with";
    }
    AudioWorld w;
};

TEST_F(AudioRender, SilenceUntilAClipPlaysThenItsTone) {
    EXPECT_LT(Rms(Listen(w)), 1e-4);
    w.source->Play();
    const auto mix = Listen(w);
    EXPECT_GT(Rms(mix), 0.05);
    EXPECT_NEAR(Frequency(mix, w.audio->device().sampleRate()), 440.0, 15.0);
    w.source->Stop();
    EXPECT_LT(Rms(Listen(w)), 1e-4);
}

TEST_F(AudioRender, VolumeAndListenerVolumeScaleTheAmplitude) {
    // Looping keeps the tone going through all the renders below, so a drop in level cannot come
    // from the clip running out.
    w.source->loop = true;
    w.source->Play();
    const double full = Rms(Listen(w));
    ASSERT_GT(full, 0.05);
    w.source->volume = 0.5f;
    EXPECT_NEAR(Rms(Listen(w)) / full, 0.5, 0.05);
    eng::AudioListener::volume = 0.5f;
    // The two halvings multiply: 0.5 * 0.5 leaves a quarter of the full level.
    EXPECT_NEAR(Rms(Listen(w)) / full, 0.25, 0.05);
    eng::AudioListener::volume = 0;
    EXPECT_LT(Rms(Listen(w)), 1e-4);
    // Back to full, so that the silence measured next can come only from mute.
    eng::AudioListener::volume = 1;
    w.source->mute = true;
    EXPECT_LT(Rms(Listen(w)), 1e-4);
}

TEST_F(AudioRender, PitchRaisesTheFrequency) {
    w.source->loop = true;
    w.source->Play();
    const double base = Frequency(Listen(w), w.audio->device().sampleRate());
    w.source->pitch = 2;
    const double doubled = Frequency(Listen(w), w.audio->device().sampleRate());
    // From a base of 440 Hz the tolerance accepts roughly 845 to 915 Hz.
    EXPECT_NEAR(doubled / base, 2.0, 0.08);
}

TEST_F(AudioRender, PausedAndDisabledSourcesAreNotHeard) {
    w.source->loop = true;
    w.source->Play();
    ASSERT_GT(Rms(Listen(w)), 0.05);
    w.source->Pause();
    EXPECT_LT(Rms(Listen(w)), 1e-4);
    w.source->UnPause();
    EXPECT_GT(Rms(Listen(w)), 0.05);
    w.source->SetEnabled(false);
    EXPECT_LT(Rms(Listen(w)), 1e-4);
}

TEST_F(AudioRender, TheGameSoundClipsDecodeAndPlay) {
    const char* assets = std::getenv("CITYBUS_ASSETS");
    // A std::string must not be built from a null pointer, hence the empty fallback; the test
    // below still skips when the variable is unset.
    const std::string horn = std::string(assets ? assets : "") + "/audio/bus_horn.ogg";
    if (!assets || !std::filesystem::exists(horn)) GTEST_SKIP() << "no game sound clips here";
    auto clip = eng::AudioClip::Load(horn);
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.3f);
    EXPECT_LT(clip->length(), 5.0f);
    w.source->PlayOneShot(clip, 1.0f);
    EXPECT_GT(Rms(Listen(w)), 0.01);
    w.h.StepSeconds(clip->length() + 0.1);
    EXPECT_TRUE(w.audio->Voices().empty());
}

TEST_F(AudioRender, ASpatialSourceSoundsFromItsSideOfTheListener) {
    eng::AudioListener* ears = nullptr;
    w.h.Build(
        [&](eng::Scene& s) { ears = s.CreateObject("Ears")->AddComponent<eng::AudioListener>(); });
    ASSERT_EQ(eng::AudioListener::Current(), ears);
    w.source->loop = true;
    w.source->spatialBlend = 1;
    w.speaker->transform()->SetPosition({10, 0, 0});  // to the right of ears facing +Z
    w.source->Play();
    auto loudness = [](const std::vector<float>& mix, size_t channel) {
        double sum = 0;
        // Samples are interleaved, left at even indexes and right at odd ones, so a stride of 2
        // stays on one channel. The sum is not averaged, which is fine for comparing two channels
        // of equal length.
        for (size_t i = channel; i < mix.size(); i += 2) sum += double(mix[i]) * mix[i];
        return sum;
    };
    auto mix = Listen(w);
    EXPECT_GT(loudness(mix, 1), 2 * loudness(mix, 0)) << "right ear louder";
    // Turn the listener round: the source is now on its left.
    ears->transform()->SetEulerAngles({0, 180, 0});
    mix = Listen(w);
    EXPECT_GT(loudness(mix, 0), 2 * loudness(mix, 1)) << "left ear louder";
}

TEST(AudioDevice, TheEnvironmentCanForceTheNullOutput) {
    ::setenv("CITYBUS_AUDIO", "null", 1);
    {
        // The device lives only inside this block, so that Current can be seen to fall back to
        // null once it is destroyed.
        eng::AudioDevice device(eng::AudioOutput::Auto);
        EXPECT_FALSE(device.speakers());
        EXPECT_TRUE(device.canRender());
        EXPECT_EQ(eng::AudioDevice::Current(), &device);
    }
    ::unsetenv("CITYBUS_AUDIO");
    EXPECT_EQ(eng::AudioDevice::Current(), nullptr);
    // Whatever this machine has, Auto gives some output that the game can run on.
    eng::AudioDevice device(eng::AudioOutput::Auto);
    EXPECT_TRUE(device.speakers() || device.canRender());
}
