// The synthesized clips the game plays: every one present and clean (no clipping, NaN, DC or
// clicks at the ends), loops that join seamlessly, four distinct roars, and repeatable builds.
#include "content/sounds/sound_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace rr {
namespace {

// The cast comes before the division: in whole numbers, a clip shorter than a second would give 0.
// 22050 samples at 44100 Hz give 0.5.
double Seconds(const SoundClipData& clip) { return static_cast<double>(clip.samples.size()) / clip.sampleRate; }

// The fundamental of the clip's loudest tenth of a second, 20 to 400 Hz: the first
// autocorrelation peak within 90% of the highest, so that a multiple of the period never wins.
double PitchHz(const SoundClipData& clip) {
    const std::vector<float>& s = clip.samples;
    // At 44100 Hz the window is 4410 samples and the lags run from 110 (about 400 Hz) to 2205 (20
    // Hz).
    const auto window = static_cast<std::size_t>(clip.sampleRate / 10);
    const auto minLag = static_cast<std::size_t>(clip.sampleRate / 400);
    const auto maxLag = static_cast<std::size_t>(clip.sampleRate / 20);
    std::size_t loudest = 0;
    double loudestEnergy = -1.0;
    // The bound leaves maxLag samples after the window, so s[i + lag] below stays inside the clip.
    // That needs a clip of more than 4410 + 2205 = 6615 samples, or 0.15 s; for a shorter one this
    // loop never runs and the sums below would read past the end. The roars are expected to last
    // at least 0.2 s.
    for (std::size_t start = 0; start + window + maxLag < s.size(); start += window / 4) {
        double energy = 0.0;
        for (std::size_t i = start; i < start + window; ++i) energy += s[i] * s[i];
        if (energy > loudestEnergy) {
            loudestEnergy = energy;
            loudest = start;
        }
    }
    std::vector<double> r(maxLag + 1, 0.0);
    double top = 0.0;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
        // Each lag sums over the same window, so the sums have equally many terms and can be
        // compared directly.
        for (std::size_t i = loudest; i < loudest + window; ++i) r[lag] += s[i] * s[i + lag];
        top = std::max(top, r[lag]);
    }
    // The first walk stops where the curve reaches 90% of the top, the second climbs on to that
    // peak's summit. A 100 Hz tone peaks at lag 441 and again at 882 and 1323; taking the first
    // peak gives 44100 / 441 = 100 Hz, not 50 Hz. Both walks stop at maxLag, which keeps r[lag +
    // 1] in range.
    std::size_t lag = minLag;
    while (lag < maxLag && r[lag] < 0.9 * top) ++lag;
    while (lag < maxLag && r[lag + 1] > r[lag]) ++lag;
    return static_cast<double>(clip.sampleRate) / static_cast<double>(lag);
}

// What one clip must look like. Both length limits are inclusive.
struct ExpectedClip {
    const char* name;
    bool loop;
    double minSeconds;
    double maxSeconds;
};

// The complete list of clips: its size is compared with AllSoundClips(), so adding or removing a
// clip means changing a row here too.
constexpr ExpectedClip kExpectedClips[] = {
    {"coin", false, 0.1, 1.0},       {"hit", false, 0.1, 1.0},          {"jump", false, 0.1, 1.0},
    {"slide", false, 0.2, 1.0},      {"lane_change", false, 0.05, 0.5}, {"ouch", false, 0.2, 1.5},
    {"cook_laugh", false, 0.6, 3.0}, {"roar_1", false, 0.2, 1.5},       {"roar_2", false, 0.2, 1.5},
    {"roar_3", false, 0.2, 1.5},     {"roar_4", false, 0.2, 1.5},       {"score", false, 0.3, 2.0},
    {"new_record", false, 0.8, 3.0}, {"purchase", false, 0.3, 2.0},     {"reward", false, 0.4, 2.0},
    {"select", false, 0.15, 1.0},    {"wheel_tick", false, 0.01, 0.2},  {"wheel_prize", false, 0.6, 2.0},
    {"rocket_loop", true, 0.9, 1.1}, {"music_menu", true, 8.0, 16.0},   {"music_game", true, 8.0, 16.0},
};

TEST(SoundClips, EveryClipTheGamePlaysIsThereWithItsLengthAndLoopFlag) {
    for (const ExpectedClip& expected : kExpectedClips) {
        SCOPED_TRACE(expected.name);
        const SoundClipData* clip = FindSoundClip(expected.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, expected.name);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_EQ(clip->loop, expected.loop);
        EXPECT_GE(Seconds(*clip), expected.minSeconds);
        EXPECT_LE(Seconds(*clip), expected.maxSeconds);
    }
    // Every name above was found and the names are distinct, so equal counts mean that there is no
    // clip beyond the table.
    EXPECT_EQ(AllSoundClips().size(), std::size(kExpectedClips));
    // Lookup is case-sensitive, and an unknown name gives null instead of some fallback clip.
    EXPECT_EQ(FindSoundClip("Coin"), nullptr);
    EXPECT_EQ(FindSoundClip(""), nullptr);
}

TEST(SoundClips, EveryClipIsAudibleUnclippedWithoutDcAndStartsAndEndsSilent) {
    for (const SoundClipData& clip : AllSoundClips()) {
        SCOPED_TRACE(clip.name);
        ASSERT_FALSE(clip.samples.empty());
        float peak = 0.0f;
        double sum = 0.0;
        bool finite = true;
        for (float s : clip.samples) {
            // Tracked separately because std::max(peak, NaN) keeps the old peak, so a NaN sample
            // would not show there.
            finite = finite && std::isfinite(s);
            peak = std::max(peak, std::abs(s));
            sum += s;
        }
        EXPECT_TRUE(finite);
        // Full scale is 1.0, so 0.9 leaves headroom, while the lower limit catches a clip that is
        // practically silent.
        EXPECT_LE(peak, 0.9f);
        EXPECT_GT(peak, 0.05f);
        EXPECT_LT(std::abs(sum / static_cast<double>(clip.samples.size())), 0.005);
        // A one-shot that starts or stops at a non-zero level clicks.
        EXPECT_LT(std::abs(clip.samples.front()), 0.02f);
        EXPECT_LT(std::abs(clip.samples.back()), 0.02f);
    }
}

TEST(SoundClips, LoopsRunFromTheirLastSampleIntoTheirFirstWithoutAJump) {
    int loops = 0;
    for (const SoundClipData& clip : AllSoundClips()) {
        if (!clip.loop) continue;
        SCOPED_TRACE(clip.name);
        ++loops;
        const std::vector<float>& s = clip.samples;
        EXPECT_LT(std::abs(s.back() - s.front()), 0.02f);
        // The seam is no rougher than the loop's own typical step from one sample to the next.
        double meanStep = 0.0;
        for (std::size_t i = 1; i < s.size(); ++i) meanStep += std::abs(s[i] - s[i - 1]);
        meanStep /= static_cast<double>(s.size() - 1);
        // This limit scales with the loop: with a mean step of 0.004 the seam may be at most
        // 0.008, which is stricter than the fixed 0.02 above.
        EXPECT_LE(std::abs(s.back() - s.front()), 2.0 * meanStep);
    }
    // The three are rocket_loop, music_menu and music_game. Without the count, clips that had all
    // lost their loop flag would pass unchecked.
    EXPECT_EQ(loops, 3);
}

TEST(SoundClips, TheFourRoarsDifferInLengthAndPitch) {
    std::vector<const SoundClipData*> roars;
    std::vector<double> pitches;
    for (const char* name : {"roar_1", "roar_2", "roar_3", "roar_4"}) {
        roars.push_back(FindSoundClip(name));
        ASSERT_NE(roars.back(), nullptr) << name;
        pitches.push_back(PitchHz(*roars.back()));
    }
    // Starting b at a + 1 compares each of the six pairs once.
    for (std::size_t a = 0; a < roars.size(); ++a) {
        for (std::size_t b = a + 1; b < roars.size(); ++b) {
            SCOPED_TRACE(roars[a]->name + " vs " + roars[b]->name);
            EXPECT_GT(std::abs(Seconds(*roars[a]) - Seconds(*roars[b])), 0.05);
            // At least a quarter of an octave apart.
            EXPECT_GT(std::abs(std::log2(pitches[a] / pitches[b])), 0.25)
                << pitches[a] << " Hz vs " << pitches[b] << " Hz";
        }
    }
}

// Samples are compared bit for bit in effect, so clips that use noise must draw it from fixed
// seeds, and the order of the clips must not change between builds.
TEST(SoundClips, BuildingAgainGivesTheSameSamples) {
    const std::vector<SoundClipData> again = BuildSoundClips();
    const std::vector<SoundClipData>& cached = AllSoundClips();
    ASSERT_EQ(again.size(), cached.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].name, cached[i].name);
        // EXPECT_TRUE on the comparison makes a failure print the clip's name instead of a dump of
        // samples.
        EXPECT_TRUE(again[i].samples == cached[i].samples) << again[i].name;
    }
}

}  // namespace
}  // namespace rr
