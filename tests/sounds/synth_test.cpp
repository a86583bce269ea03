// The synthesizer's building blocks that the clips rely on: step patterns, loop seams and the
// filter's response.
#include "content/sounds/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace rr::synth {
namespace {

// Starts at phase zero with amplitude 1. Each phase is computed from the index in double, so
// rounding errors do not add up along the wave.
std::vector<float> SineWave(double hz, std::size_t n) {
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        s[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kSampleRate));
    }
    return s;
}

// The level from sample `from` to the end, which lets a caller skip a filter's settling time.
// `from` must be below the size, or the division is by zero.
double Rms(const std::vector<float>& s, std::size_t from) {
    double sum = 0.0;
    for (std::size_t i = from; i < s.size(); ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(s.size() - from));
}

struct StepCase {
    const char* pattern;
    std::vector<Note> notes;
};

// Each step lasts half a beat. In "A4 - - ." two holds stretch the note to 1.5 beats, and the rest
// adds no note. A bar line separates steps but takes no time: in ". - C4|D4" the D4 follows at
// 1.5. An x gives a note with midi 0.
TEST(Synth, ParseStepsReadsNotesHoldsRestsAndBars) {
    const StepCase cases[] = {
        {"C4 E4 G4", {{0.0, 60, 0.5}, {0.5, 64, 0.5}, {1.0, 67, 0.5}}},
        {"A4 - - .", {{0.0, 69, 1.5}}},
        {"F#5 Bb3 x", {{0.0, 78, 0.5}, {0.5, 58, 0.5}, {1.0, 0, 0.5}}},
        {". - C4|D4", {{1.0, 60, 0.5}, {1.5, 62, 0.5}}},  // a hold after a rest is a rest
        {"C4 . - D4", {{0.0, 60, 0.5}, {1.5, 62, 0.5}}},
        {"H9 C4", {{0.5, 60, 0.5}}},  // an unknown step is a rest
        {"", {}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        const std::vector<Note> notes = ParseSteps(c.pattern, 0.5);
        ASSERT_EQ(notes.size(), c.notes.size());
        for (std::size_t i = 0; i < notes.size(); ++i) {
            EXPECT_DOUBLE_EQ(notes[i].beat, c.notes[i].beat);
            EXPECT_EQ(notes[i].midi, c.notes[i].midi);
            EXPECT_DOUBLE_EQ(notes[i].beats, c.notes[i].beats);
        }
    }
}

TEST(Synth, CrossfadeLoopJoinsASoundThatDoesNotFitTheLoop) {
    // 10.25 cycles per loop: cut plainly, the seam would jump from a crest down to zero.
    const std::size_t length = 4410;
    // The extra 441 samples carry the wave on past the loop's end, which gives the crossfade
    // material to blend.
    std::vector<float> s = SineWave(102.5, length + 441);
    // Proves the premise: without the crossfade the seam would fail.
    ASSERT_GT(std::abs(s[length - 1] - s[0]), 0.9f);
    CrossfadeLoop(s, length);
    ASSERT_EQ(s.size(), length);
    const float step = 2.0f * std::numbers::pi_v<float> * 102.5f / kSampleRate;  // the sine's largest step
    // The step is about 0.0146, so the seam may be at most about 0.022.
    EXPECT_LE(std::abs(s[length - 1] - s[0]), step * 1.5f);
}

TEST(Synth, FoldLoopCarriesTailsPastTheEndToTheStart) {
    std::vector<float> s(10, 0.0f);
    s[2] = 1.0f;
    s.resize(14, 0.0f);
    s[12] = 0.5f;
    FoldLoop(s, 10);
    ASSERT_EQ(s.size(), 10u);
    // Sample 12 lies 2 past the loop's length of 10, so its 0.5 is added to the 1.0 already at
    // index 2.
    EXPECT_FLOAT_EQ(s[2], 1.5f);
}

TEST(Synth, LowPassKeepsLowsAndCutsHighs) {
    std::vector<float> low = SineWave(200.0, 8820);
    std::vector<float> high = SineWave(10000.0, 8820);
    ApplyFilter(low, FilterMode::LowPass, 1000.0f, 0.707f);
    ApplyFilter(high, FilterMode::LowPass, 1000.0f, 0.707f);
    // A sine of amplitude 1 has an RMS of 0.707, so the low tone must pass almost unchanged, while
    // the high one must fall to less than about 1/35 of that.
    EXPECT_NEAR(Rms(low, 2000), std::sqrt(0.5), 0.05);
    EXPECT_LT(Rms(high, 2000), 0.02);
}

TEST(Synth, SeededNoiseRepeatsAndDiffersBySeed) {
    const Tone noise{.wave = Wave::Noise, .hold = 0.05f, .seed = 7};
    // Only the seed differs, so any difference between a and c comes from it. The buffers start
    // empty and AddTone must lengthen them, or a and c would compare equal.
    Tone other = noise;
    other.seed = 8;
    std::vector<float> a, b, c;
    AddTone(a, 0.0, noise);
    AddTone(b, 0.0, noise);
    AddTone(c, 0.0, other);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
}

}  // namespace
}  // namespace rr::synth
