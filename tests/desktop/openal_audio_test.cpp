// OpenAlAudio without a sound card: unopened (as on a machine with no device) every call is a
// safe no-op; on OpenAL Soft's "null" backend, which mixes to nowhere, the voice pool, pause and
// resume, stale ids and mixer-group gains are checked for real.

#include "engine/backends/openal/openal_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace rr {
namespace {

TEST(OpenAlAudio, UnopenedEveryCallIsASafeNoOp) {
    OpenAlAudio audio;
    const std::vector<float> tone(441, 0.5f);
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_FALSE(audio.Upload("tone", 44100, tone));
    EXPECT_FALSE(audio.HasClip("tone"));
    const int voice = audio.Play("tone", 1.0f, false, OpenAlAudio::kGameGroup);
    EXPECT_EQ(voice, OpenAlAudio::kNoVoice);
    audio.Pause(voice);
    audio.Resume(voice);
    audio.SetVolume(voice, 0.5f);
    audio.Stop(voice);
    audio.Update();
    audio.Close();
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_EQ(audio.Gain(voice), 0.0f);
    // Mixer levels are kept for when a device is there, within [-80, 20] dB.
    audio.SetGroupDecibels(OpenAlAudio::kGameGroup, -12.0f);
    audio.SetGroupDecibels(OpenAlAudio::kMenuGroup, -500.0f);
    audio.SetGroupDecibels(OpenAlAudio::kMenuGroup, NAN);
    audio.SetGroupDecibels(7, -3.0f);
    EXPECT_FLOAT_EQ(audio.GroupDecibels(OpenAlAudio::kGameGroup), -12.0f);
    EXPECT_FLOAT_EQ(audio.GroupDecibels(OpenAlAudio::kMenuGroup), -80.0f);
    EXPECT_FLOAT_EQ(audio.GroupDecibels(7), 0.0f);
}

class OpenAlAudioOnNullDevice : public ::testing::Test {
protected:
    void SetUp() override {
        // Read when OpenAL first initialises, so this must come before any other OpenAL call.
        setenv("ALSOFT_DRIVERS", "null", 1);
        if (!audio_.Open()) GTEST_SKIP() << "OpenAL Soft's null backend is not available";
        // Long enough that no voice can finish while a test runs.
        ASSERT_TRUE(audio_.Upload("long", 44100, std::vector<float>(44100 * 30, 0.0f)));
    }

    OpenAlAudio audio_;
};

TEST_F(OpenAlAudioOnNullDevice, AVoicePausesResumesAndStopsAndItsIdThenGoesStale) {
    const int voice = audio_.Play("long", 1.0f, true, OpenAlAudio::kGameGroup);
    ASSERT_NE(voice, OpenAlAudio::kNoVoice);
    EXPECT_TRUE(audio_.IsPlaying(voice));
    audio_.Pause(voice);
    EXPECT_FALSE(audio_.IsPlaying(voice));
    audio_.Resume(voice);
    EXPECT_TRUE(audio_.IsPlaying(voice));
    audio_.Stop(voice);
    EXPECT_FALSE(audio_.IsPlaying(voice));

    // The freed source plays the next voice; the old id must not reach it.
    const int next = audio_.Play("long", 1.0f, true, OpenAlAudio::kGameGroup);
    ASSERT_NE(next, voice);
    audio_.Stop(voice);
    audio_.Pause(voice);
    audio_.SetVolume(voice, 0.0f);
    EXPECT_TRUE(audio_.IsPlaying(next));
    EXPECT_FLOAT_EQ(audio_.Gain(next), 1.0f);
}

TEST_F(OpenAlAudioOnNullDevice, OneShotsOverlapAndAFullPoolCutsTheOldestOneShotNeverALoop) {
    const int loop = audio_.Play("long", 1.0f, true, OpenAlAudio::kMenuGroup);
    std::vector<int> shots;
    for (int i = 0; i < OpenAlAudio::kMaxVoices; ++i) shots.push_back(audio_.Play("long", 1.0f, false, 1));
    EXPECT_EQ(std::set<int>(shots.begin(), shots.end()).size(), shots.size());
    EXPECT_TRUE(audio_.IsPlaying(loop));
    EXPECT_FALSE(audio_.IsPlaying(shots.front()));  // the pool held the loop and 31 shots
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_TRUE(audio_.IsPlaying(shots[i])) << i;

    for (std::size_t i = 1; i < shots.size(); ++i) audio_.Play("long", 1.0f, true, 1);
    EXPECT_EQ(audio_.Play("long", 1.0f, false, 1), OpenAlAudio::kNoVoice);  // only loops left
    EXPECT_TRUE(audio_.IsPlaying(loop));
}

TEST_F(OpenAlAudioOnNullDevice, GroupDecibelsScaleEveryVoiceOfTheGroupNowAndLater) {
    const int game = audio_.Play("long", 0.5f, true, OpenAlAudio::kGameGroup);
    const int menu = audio_.Play("long", 1.0f, true, OpenAlAudio::kMenuGroup);
    audio_.SetGroupDecibels(OpenAlAudio::kGameGroup, -20.0f);
    EXPECT_NEAR(audio_.Gain(game), 0.05f, 1e-5f);
    EXPECT_FLOAT_EQ(audio_.Gain(menu), 1.0f);
    const int later = audio_.Play("long", 1.0f, false, OpenAlAudio::kGameGroup);
    EXPECT_NEAR(audio_.Gain(later), 0.1f, 1e-5f);
    audio_.SetVolume(later, 0.25f);
    EXPECT_NEAR(audio_.Gain(later), 0.025f, 1e-5f);
    audio_.SetGroupDecibels(OpenAlAudio::kGameGroup, -80.0f);
    EXPECT_EQ(audio_.Gain(game), 0.0f);
    EXPECT_EQ(audio_.Gain(later), 0.0f);
    audio_.SetGroupDecibels(OpenAlAudio::kMenuGroup, 6.0f);
    EXPECT_NEAR(audio_.Gain(menu), std::pow(10.0f, 0.3f), 1e-4f);
}

TEST_F(OpenAlAudioOnNullDevice, UnknownOrUnusableClipsPlayNothingAndReuploadingStopsTheOldSound) {
    EXPECT_EQ(audio_.Play("missing", 1.0f, false, 0), OpenAlAudio::kNoVoice);
    EXPECT_FALSE(audio_.Upload("empty", 44100, {}));
    EXPECT_FALSE(audio_.Upload("rate", 0, std::vector<float>(10, 0.1f)));
    const std::vector<float> wild = {NAN, 2.0f, -INFINITY, 0.5f};
    EXPECT_TRUE(audio_.Upload("wild", 44100, wild));

    const int old = audio_.Play("long", 1.0f, true, 0);
    ASSERT_TRUE(audio_.IsPlaying(old));
    ASSERT_TRUE(audio_.Upload("long", 44100, std::vector<float>(44100, 0.0f)));
    EXPECT_FALSE(audio_.IsPlaying(old));
    EXPECT_TRUE(audio_.IsPlaying(audio_.Play("long", 1.0f, true, 0)));
}

}  // namespace
}  // namespace rr
