/*
 * Drives the mixer without an audio device: tests register small clips, start voices with Play,
 * pull frames through Mix and check the samples that come out. The clips are flat or a straight
 * ramp, so an output value tells which voices sound, how loud, and how far into the clip they are.
 * A pull also advances time: each one carries on where the last stopped, so the order of Play,
 * Stop, SetVolume and Pull calls is part of what a test checks.
 */
#include "frontends/common/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/io/CaptureLogSink.h"
#include "engine/io/Log.h"

namespace frontend {
namespace {

constexpr int kRate = 1000;  // one sample a millisecond keeps the numbers readable

AudioClip Constant(float value, size_t length, int rate = kRate) {
    AudioClip clip;
    clip.sampleRate = rate;
    clip.samples.assign(length, value);
    return clip;
}

// Sample i is 0.01 * i, so a sample played at full volume names its own position: 0.05 can only be
// sample 5.
AudioClip Ramp(size_t length) {
    AudioClip clip;
    clip.sampleRate = kRate;
    for (size_t i = 0; i < length; ++i) clip.samples.push_back(0.01f * static_cast<float>(i));
    return clip;
}

// Mono frames.
std::vector<float> Pull(Mixer& mixer, int frames) {
    // Filled with 99 so that a frame Mix leaves unwritten shows up as a wrong value instead of
    // passing for silence.
    std::vector<float> out(static_cast<size_t>(frames * mixer.channels()), 99.0f);
    mixer.Mix(out.data(), frames);
    std::vector<float> mono;
    for (int i = 0; i < frames; ++i) mono.push_back(out[static_cast<size_t>(i * mixer.channels())]);
    return mono;
}

// Each test gets a fresh fixture, so no voice, clip or warning state carries over from one test to
// the next.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixer.AddClip("ramp", Ramp(50));
        mixer.AddClip("half", Constant(0.5f, 1000));
        mixer.AddClip("tone", Constant(0.25f, 20));
        mixer.AddClip("loud", Constant(0.9f, 1000));
    }
    Mixer mixer{kRate, 1};
};

TEST_F(MixerTest, PlaysAClipAtItsVolumeOnEveryChannelThenFallsSilent) {
    Mixer stereo(kRate, 2);
    stereo.AddClip("ramp", Ramp(50));
    stereo.Play({7, "ramp", 0.5f, false});
    // Ten frames more than the clip holds, to check that Mix writes zeros over the 99s once the
    // voice has ended.
    std::vector<float> out(2 * 60, 99.0f);
    stereo.Mix(out.data(), 60);
    for (int i = 0; i < 50; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], 0.5f * 0.01f * i) << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], out[2 * i]) << i;
    }
    for (int i = 50; i < 60; ++i) EXPECT_EQ(out[2 * i], 0.0f);
    EXPECT_EQ(stereo.ActiveVoices(), 0u);
}

TEST_F(MixerTest, VoicesAddUp) {
    mixer.Play({1, "tone", 1.0f, false});
    mixer.Play({2, "half", 0.5f, false});
    const auto out = Pull(mixer, 30);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.25f);
    // By frame 25 the 20-sample tone is over and only "half" is left, at 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(out[25], 0.25f);
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
}

TEST_F(MixerTest, LoopingVoicesWrapAroundUntilStopped) {
    mixer.Play({3, "ramp", 1.0f, true});
    const auto out = Pull(mixer, 120);
    EXPECT_FLOAT_EQ(out[50], 0.0f);
    // Frame 105 is two full rounds of 50 plus 5, so it plays sample 5.
    EXPECT_FLOAT_EQ(out[105], 0.05f);
    EXPECT_EQ(mixer.ActiveVoices(), 1u);

    mixer.Stop(3);
    // The loop stands at sample 20 (120 frames into a 50-sample clip), well away from the ramp's
    // zero, so a positive first value here really comes from the fading voice.
    const auto faded = Pull(mixer, 20);
    // A stop fades out over the ramp time instead of cutting off.
    EXPECT_GT(faded[0], 0.0f);
    EXPECT_EQ(faded[10], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST_F(MixerTest, VolumeChangesGlideToTheirTarget) {
    mixer.Play({4, "half", 1.0f, true});
    Pull(mixer, 5);
    mixer.SetVolume(4, 0.0f);
    const auto out = Pull(mixer, 20);
    EXPECT_LT(out[0], 0.5f);
    // The voice was at 0.5, so staying above 0.3 in the first frame limits how much of the change
    // one sample may take.
    EXPECT_GT(out[0], 0.3f) << "a volume change must not jump";
    for (size_t i = 1; i < 6; ++i) EXPECT_LE(out[i], out[i - 1]);
    EXPECT_EQ(out[10], 0.0f);
    // A silenced loop keeps running, so the music switch can bring it back.
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
    mixer.SetVolume(4, 0.8f);
    // Frame 19 lies past the glide, so the level is exactly 0.5 * 0.8.
    EXPECT_FLOAT_EQ(Pull(mixer, 20)[19], 0.4f);
}

TEST_F(MixerTest, PlayingASourceAgainRestartsIt) {
    mixer.Play({5, "ramp", 1.0f, false});
    Pull(mixer, 30);
    mixer.Play({5, "ramp", 1.0f, false});
    const auto out = Pull(mixer, 20);
    // The old voice fades out under the new one, which starts from its first sample.
    EXPECT_GT(out[0], 0.0f);
    // The old voice had reached sample 30 (0.30) and the new one adds 0 on its first frame, so
    // anything higher would mean the old voice had not begun to fade or the new one had not
    // restarted.
    EXPECT_LT(out[0], 0.31f);
    EXPECT_FLOAT_EQ(out[15], 0.15f);
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
}

TEST_F(MixerTest, ManyLoudVoicesBendInsteadOfClipping) {
    // Each pull takes one frame of a 1000-sample clip, so earlier voices still sound and the raw
    // sums are 0.9, 1.8 and 5.4.
    mixer.Play({10, "loud", 1.0f, false});
    const float one = Pull(mixer, 1)[0];
    mixer.Play({11, "loud", 1.0f, false});
    const float two = Pull(mixer, 1)[0];
    for (uint64_t s = 12; s < 16; ++s) mixer.Play({s, "loud", 1.0f, false});
    const float six = Pull(mixer, 1)[0];
    EXPECT_GT(one, 0.85f);
    EXPECT_LT(one, 0.9f);
    EXPECT_GT(two, one);
    // Not strictly greater, since far above the knee both sums may come out at almost the same
    // value near 1.
    EXPECT_GE(six, two);
    EXPECT_LE(six, 1.0f);
    // Below the knee nothing is bent.
    Mixer quiet(kRate, 1);
    quiet.AddClip("soft", Constant(0.3f, 10));
    quiet.Play({1, "soft", 1.0f, false});
    EXPECT_FLOAT_EQ(Pull(quiet, 5)[2], 0.3f);
}

TEST_F(MixerTest, ClipsAtAnotherRateAreResampled) {
    Mixer fast(2 * kRate, 1);
    fast.AddClip("ramp", Ramp(50));
    fast.Play({1, "ramp", 1.0f, false});
    const auto out = Pull(fast, 110);
    EXPECT_FLOAT_EQ(out[20], 0.1f);
    // At twice the clip's rate, frame 21 falls at position 10.5, halfway between 0.10 and 0.11.
    // The 50 samples last 100 frames, so frame 105 is silent.
    EXPECT_FLOAT_EQ(out[21], 0.105f);
    EXPECT_EQ(out[105], 0.0f);
}

TEST_F(MixerTest, AnUnknownClipWarnsOnceAndPlaysNothing) {
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::Log::AddSink(log);
    mixer.Play({1, "missing", 1.0f, false});
    mixer.Play({2, "missing", 1.0f, false});
    mixer.Play({3, "also_missing", 1.0f, false});
    engine::Log::RemoveSink(log);
    EXPECT_EQ(log->Count("No sound for clip \"missing\"; it plays silent"), 1u);
    // Three plays but two distinct missing names, so two lines: the warning is held back per clip
    // name, not per source or for the whole mixer.
    EXPECT_EQ(log->Lines().size(), 2u);
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
    EXPECT_EQ(Pull(mixer, 3)[0], 0.0f);
}

TEST_F(MixerTest, AVoiceForAClipStillBeingMadeStartsWhenItArrives) {
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::Log::AddSink(log);
    // Announcing a clip makes Play hold the voice back instead of warning, which is why the log
    // must still be empty at the end.
    mixer.ExpectClip("music");
    mixer.ExpectClip("late");
    mixer.Play({1, "music", 0.5f, true});
    mixer.Play({2, "late", 1.0f, false});
    mixer.Stop(2);  // stopped while waiting: it never sounds
    EXPECT_EQ(Pull(mixer, 10)[5], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0u);

    mixer.SetVolume(1, 1.0f);
    mixer.AddClip("music", Ramp(50));
    mixer.AddClip("late", Constant(0.9f, 100));
    const auto out = Pull(mixer, 60);
    // From its first sample, at the volume it was last given, looping as asked.
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // 0.2 is sample 20 at volume 1; the volume given to Play would have made it 0.1. A "late"
    // voice that had survived its Stop would add up to 0.9 here.
    EXPECT_FLOAT_EQ(out[20], 0.2f);
    EXPECT_FLOAT_EQ(out[55], 0.05f);
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
    EXPECT_EQ(mixer.voicesStarted(), 1u);
    engine::Log::RemoveSink(log);
    EXPECT_TRUE(log->Lines().empty());
}

}  // namespace
}  // namespace frontend
