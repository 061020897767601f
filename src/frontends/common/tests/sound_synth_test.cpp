#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "ReferenceSynth.h"
#include "content/SoundCatalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "frontends/common/SoundSynth.h"
#include "support/GameHarness.h"

namespace frontend {
namespace {

constexpr int kRate = 48000;

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Fundamental of the clip's first 80 ms after its attack, by autocorrelation over 150-2000 Hz.
double Pitch(const AudioClip& clip) {
    // Skips the first 10 ms and correlates the next 80 ms. With the longest lag added, reads reach
    // about 97 ms into the clip, so it must be at least that long.
    const size_t start = static_cast<size_t>(0.01 * clip.sampleRate);
    const size_t n = static_cast<size_t>(0.08 * clip.sampleRate);
    const auto& s = clip.samples;
    double best = -1;
    size_t bestLag = 0;
    // A lag is a period in samples: at 48 kHz the search runs from 24 (2000 Hz) to 320 (150 Hz).
    for (size_t lag = clip.sampleRate / 2000; lag <= static_cast<size_t>(clip.sampleRate / 150);
         ++lag) {
        double sum = 0;
        for (size_t i = start; i < start + n; ++i) sum += s[i] * s[i + lag];
        // Strictly greater, so on a tie the shorter lag, and with it the higher pitch, stays.
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    // Lags are whole samples, so the result is slightly coarse: 523.25 Hz has a period of 91.7
    // samples and is at best measured as 48000 / 92 = 521.7 Hz. Callers need a tolerance.
    return static_cast<double>(clip.sampleRate) / static_cast<double>(bestLag);
}

// Starts of notes: 10 ms windows whose energy jumps well above the window before.
int CountOnsets(const AudioClip& clip) {
    const size_t w = static_cast<size_t>(0.01 * clip.sampleRate);
    // The leading zero lets a note that starts on the first sample count as a rise.
    std::vector<double> energy = {0.0};  // the silence before the clip
    // A last window that is not full is left out, since its smaller sum could not be compared with
    // the others.
    for (size_t i = 0; i + w <= clip.samples.size(); i += w) {
        double e = 0;
        for (size_t j = i; j < i + w; ++j) e += clip.samples[j] * clip.samples[j];
        energy.push_back(e);
    }
    int onsets = 0;
    for (size_t i = 1; i < energy.size(); ++i) {
        // Energies 0, 5, 9, 8, 14 give two onsets: 5 rises from silence and the climb to 9 belongs
        // to it, then 14 exceeds 1.6 * 8 = 12.8. The small constant keeps faint noise after
        // silence from counting.
        if (energy[i] > 1.6 * energy[i - 1] + 1e-6) {
            ++onsets;
            while (i + 1 < energy.size() && energy[i + 1] > energy[i]) ++i;  // one per rise
        }
    }
    return onsets;
}

TEST(SoundSynthTest, EveryClipTheSceneUsesHasASound) {
    clearway::testing::GameHarness h;
    std::set<std::string> used;
    for (auto* source : h.engine().scene().FindObjectsOfType<engine::AudioSource>(true)) {
        if (!source->clip.empty()) used.insert(source->clip);
    }
    // Without this, a scene that yields no clip names would let the loops below pass without
    // checking anything.
    ASSERT_FALSE(used.empty());
    for (const std::string& clip : used) {
        EXPECT_TRUE(SoundSynth::Synthesize(clip, kRate)) << "no recipe for clip \"" << clip << "\"";
    }
    const auto bank = SoundSynth::BuildBank(kRate);
    for (const std::string& clip : used) EXPECT_EQ(bank.count(clip), 1u) << clip;
}

TEST(SoundSynthTest, EffectsAreShortSoftAndStartAndEndAtRest) {
    namespace s = content::sounds;
    for (const std::string& id : SoundSynth::ClipIds()) {
        SCOPED_TRACE(id);
        const auto clip = SoundSynth::Synthesize(id, kRate);
        ASSERT_TRUE(clip);
        ASSERT_FALSE(clip->samples.empty());
        EXPECT_EQ(clip->sampleRate, kRate);
        EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(),
                                [](float v) { return std::isfinite(v); }));
        const float peak = Peak(*clip);
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.7f) << "soft: leaves room for several sounds at once";
        // The music is meant to loop, so the length limit and the resting start and end asked of
        // effects do not apply; its seam has a test of its own.
        if (id == s::kMusic) {
            EXPECT_GT(clip->Seconds(), 10.0);
            continue;
        }
        EXPECT_LT(clip->Seconds(), 1.5);
        EXPECT_LT(std::abs(clip->samples.front()), 0.05f) << "starts with a click";
        EXPECT_LT(std::abs(clip->samples.back()), 0.001f) << "ends with a click";
    }
}

TEST(SoundSynthTest, ComboNotesClimbThePentatonicScale) {
    double previous = 0;
    for (int step = 0; step < content::sounds::kComboCount; ++step) {
        SCOPED_TRACE(step);
        const auto clip = SoundSynth::Synthesize(content::sounds::ComboClip(step), kRate);
        ASSERT_TRUE(clip);
        const double pitch = Pitch(*clip);
        EXPECT_NEAR(pitch / SoundSynth::ComboFrequency(step), 1.0, 0.03);
        // The smallest step of the scale, a whole tone, is a ratio of 1.122. Even with both
        // pitches 3% off in opposite directions it still measures about 1.057, so 1.05 separates a
        // real climb from measuring error.
        EXPECT_GT(pitch, previous * 1.05);
        previous = pitch;
    }
    // C D E G A: whole steps and minor thirds only, an octave higher after five steps.
    EXPECT_NEAR(SoundSynth::ComboFrequency(0), 523.25, 0.01);
    // Step 2 to step 3 is E to G, three semitones, the wider of the scale's two intervals.
    EXPECT_NEAR(SoundSynth::ComboFrequency(3) / SoundSynth::ComboFrequency(2),
                std::pow(2.0, 3.0 / 12), 1e-9);
    EXPECT_NEAR(SoundSynth::ComboFrequency(5) / SoundSynth::ComboFrequency(0), 2.0, 1e-9);
}

TEST(SoundSynthTest, TheWinJingleHasFourNotes) {
    const auto clip = SoundSynth::Synthesize(content::sounds::kWin, kRate);
    ASSERT_TRUE(clip);
    EXPECT_EQ(CountOnsets(*clip), 4);
}

TEST(SoundSynthTest, TheMusicLoopsWithoutAJump) {
    const auto clip = SoundSynth::Synthesize(content::sounds::kMusic, kRate);
    ASSERT_TRUE(clip);
    const auto& s = clip->samples;
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // When the clip loops, its last sample is followed by its first. That step may be no larger
    // than the largest one inside the clip, so the seam does not stand out.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    // Calm: quieter on average than the effects, never silent for long.
    double sum = 0;
    for (float v : s) sum += v * v;
    // The root mean square over the whole clip: the upper bound keeps the music in the background,
    // the lower one rejects a nearly silent clip.
    EXPECT_LT(std::sqrt(sum / s.size()), 0.2);
    EXPECT_GT(std::sqrt(sum / s.size()), 0.02);
}

TEST(SoundSynthTest, ClipsKeepTheirLengthAtAnyRateAndUnknownIdsHaveNone) {
    for (const std::string& id :
         {std::string(content::sounds::kClick), std::string(content::sounds::kWin)}) {
        const auto a = SoundSynth::Synthesize(id, 48000);
        const auto b = SoundSynth::Synthesize(id, 22050);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->sampleRate, 22050);
        // Lengths are compared in seconds because the sample counts differ with the rate; a
        // millisecond leaves room for rounding to whole samples.
        EXPECT_NEAR(a->Seconds(), b->Seconds(), 0.001) << id;
    }
    EXPECT_FALSE(SoundSynth::Synthesize("no_such_clip", kRate));
    // A rate of zero gives no clip even for a known id.
    EXPECT_FALSE(SoundSynth::Synthesize(content::sounds::kClick, 0));
}

// The synthesis steps its oscillators and envelopes instead of calling sin() and exp() per
// sample; every clip must still be the one the first synthesis made, at the device rates the
// game meets. 1e-4 of full scale is 80 dB down: far below hearing on top of the clip itself.
TEST(SoundSynthTest, EveryClipMatchesTheFirstSynthesis) {
    for (const int rate : {48000, 44100, 22050}) {
        for (const std::string& id : SoundSynth::ClipIds()) {
            SCOPED_TRACE(id + " at " + std::to_string(rate) + " Hz");
            const auto fast = SoundSynth::Synthesize(id, rate);
            const auto first = reference::Synthesize(id, rate);
            ASSERT_TRUE(fast && first);
            EXPECT_EQ(fast->sampleRate, first->sampleRate);
            // Must stop the test on a mismatch, because the loop below indexes both clips by the
            // same position.
            ASSERT_EQ(fast->samples.size(), first->samples.size());
            float worst = 0;
            size_t at = 0;
            for (size_t i = 0; i < fast->samples.size(); ++i) {
                const float d = std::abs(fast->samples[i] - first->samples[i]);
                // Keeps only the largest difference and where it occurs, so a failing clip reports
                // one line instead of one for each sample.
                if (d > worst) {
                    worst = d;
                    at = i;
                }
            }
            EXPECT_LT(worst, 1e-5f) << "at sample " << at;
        }
    }
}

// Made a part at a time, every clip is sample for sample the one made at once; the music is
// spread over many parts (a start-up task each), the win jingle over its notes, the other short
// clips take one.
TEST(SoundSynthTest, AClipMadeInPartsIsTheClipMadeAtOnce) {
    for (const int rate : {48000, 16000}) {
        for (const std::string& id : SoundSynth::ClipIds()) {
            SCOPED_TRACE(id + " at " + std::to_string(rate) + " Hz");
            auto maker = SoundSynth::Make(id, rate);
            ASSERT_TRUE(maker);
            EXPECT_TRUE(maker->Take().samples.empty()) << "handed over before it was made";
            int parts = 1;
            while (!maker->Step()) ++parts;
            if (id == content::sounds::kMusic) {
                EXPECT_GE(parts, 10);
            } else if (id == content::sounds::kWin) {
                EXPECT_EQ(parts, 5);
            } else {
                EXPECT_EQ(parts, 1);
            }
            EXPECT_TRUE(maker->Step()) << "a whole clip stays whole";
            const AudioClip parted = maker->Take();
            const auto whole = SoundSynth::Synthesize(id, rate);
            ASSERT_TRUE(whole);
            EXPECT_EQ(parted.sampleRate, whole->sampleRate);
            EXPECT_TRUE(parted.samples == whole->samples);
        }
    }
    EXPECT_FALSE(SoundSynth::Make("no_such_clip", kRate));
    EXPECT_FALSE(SoundSynth::Make(content::sounds::kMusic, 0));
}

}  // namespace
}  // namespace frontend
