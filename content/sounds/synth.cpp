// Oscillators are band-limited where it is cheap (polyBLEP saw and pulse) so that high notes do
// not alias into harsh noise; envelopes use quadratic decays, which sound more natural than lines.
#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/sounds/noise_generator.h"
#include "platform/log.h"

namespace rr::synth {
namespace {

// Turns tone descriptions and step patterns into sample buffers and finished clips. AddTone does
// the central work: for each sample an oscillator's output passes through a filter, tremolo and
// envelope and is added to the buffer, so overlapping tones simply sum. Pattern parsing supplies
// times and pitches, while the buffer functions mix, filter and shape loop seams. Finish comes
// last, because it sets the level from everything already in the buffer. Oscillator, noise and
// filter state is local to each call, so equal input gives equal samples.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Finish caps a requested peak here, which leaves some headroom below full scale.
constexpr float kMaxPeak = 0.9f;
constexpr double kFadeInSeconds = 0.002;
constexpr double kFadeOutSeconds = 0.008;
// Pitch glides, vibrato and filter sweeps are recomputed this often (in samples, 0.7 ms):
// far cheaper than per sample and still heard as smooth.
constexpr std::size_t kControlSamples = 32;

// The band-limiting correction for a unit step at phase 0 of a wave with phase step `dt`.
double PolyBlep(double t, double dt) {
    // Just after the step the correction climbs from -1 to 0, and just before it from 0 to +1.
    // Added to a jump from -1 to 1, it makes both sides meet at 0; for a downward jump it is
    // subtracted.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillate(Wave wave, double phase, double dt, double duty, NoiseGenerator& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(static_cast<float>(kTwoPi * phase));
        case Wave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Wave::Square: {
            double v = phase < duty ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            // Shifts the phase so that the falling edge at `duty` lies at 0, where PolyBlep
            // expects it. With duty 0.25, phase 0.25 becomes 0 and phase 0.24 becomes 0.99.
            const double fall = phase + 1.0 - duty;
            v -= PolyBlep(fall >= 1.0 ? fall - 1.0 : fall, dt);
            // The mean of a pulse is 2 * duty - 1, so a duty of 0.25 has -0.5 removed and swings
            // between 1.5 and -0.5.
            return v - (2.0 * duty - 1.0);  // a narrow pulse would otherwise carry DC
        }
        case Wave::Triangle:  // starts at zero and rises, like the sine
            if (phase < 0.25) return 4.0 * phase;
            if (phase < 0.75) return 2.0 - 4.0 * phase;
            return 4.0 * phase - 4.0;
        case Wave::Noise:
            return noise.Next();
    }
    return 0.0;
}

// Exponential glide from a to b as x goes from 0 to 1.
double Glide(double a, double b, double x) { return a * std::exp(std::log(b / a) * x); }

double PitchAt(const Tone& tone, double t, double sweep) {
    // Clamping holds the end pitch once the sweep is over. Halfway through a 160 to 50 Hz sweep
    // the pitch is about 89 Hz, the geometric mean.
    const double x = std::clamp(t / sweep, 0.0, 1.0);
    // The 1 Hz floor keeps the logarithm in Glide finite for zero or negative pitches.
    const double start = std::max(1.0f, tone.startHz);
    const double end = std::max(1.0f, tone.endHz);
    if (tone.peakHz <= 0.0f) return Glide(start, end, x);
    const double peak = std::max(1.0f, tone.peakHz);
    // Keeps both divisors below, `at` and 1 - at, away from zero.
    const double at = std::clamp(static_cast<double>(tone.peakAt), 0.01, 0.99);
    return x < at ? Glide(start, peak, x / at) : Glide(peak, end, (x - at) / (1.0 - at));
}

int SemitoneOf(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// "C4" -> 60, "F#5" -> 78, "Bb3" -> 58; -1 when the token is no note name.
int ParseNoteName(std::string_view token) {
    if (token.size() < 2) return -1;
    int semitone = SemitoneOf(token[0]);
    // Tested before the accidental is applied, because "Cb" legitimately reaches -1 afterwards.
    if (semitone < 0) return -1;
    std::size_t i = 1;
    if (token[i] == '#' || token[i] == 'b') {
        semitone += token[i] == '#' ? 1 : -1;
        ++i;
    }
    // Exactly one octave digit must end the token, so "C10" fails. The size test comes first and
    // stops "C#" from being read past its end.
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '9') return -1;
    // The lowest result is 11, for "Cb0", so a valid note can't be confused with the failure value
    // or with the 0 of a hit.
    return 12 * (token[i] - '0' + 1) + semitone;
}

}  // namespace

float Adsr::Level(double t, double hold) const {
    const auto held = [this](double u) {
        // A zero attack or decay fails its comparison, so neither division can be by zero.
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) {
            const double x = 1.0 - u / decay;
            return sustain + (1.0 - sustain) * x * x;
        }
        return static_cast<double>(sustain);
    };
    if (t < 0.0) return 0.0f;
    if (t < hold) return static_cast<float>(held(t));
    const double r = t - hold;
    if (r >= release) return 0.0f;
    const double x = 1.0 - r / release;
    // The release starts from the level actually reached, so a hold that ends during the decay
    // causes no jump. With attack 0.001, decay 0.05, sustain 0.5 and hold 0.04, it fades from
    // about 0.52.
    return static_cast<float>(held(hold) * x * x);
}

void AddTone(std::vector<float>& out, double atSeconds, const Tone& tone) {
    const double length = tone.Seconds();
    // Written as negations so that NaN is rejected too; such a tone adds nothing.
    if (!(length > 0.0) || !(atSeconds >= 0.0)) return;
    const auto n = static_cast<std::size_t>(std::ceil(length * kSampleRate));
    const auto start = static_cast<std::size_t>(std::lround(atSeconds * kSampleRate));
    if (out.size() < start + n) out.resize(start + n, 0.0f);

    const double sweep = tone.sweepSeconds > 0.0f ? tone.sweepSeconds : length;
    const bool steadyPitch = tone.peakHz <= 0.0f && tone.startHz == tone.endHz;
    const double duty = std::clamp(static_cast<double>(tone.duty), 0.05, 0.95);
    const bool filterSweeps = tone.filterEndHz > 0.0f && tone.filterEndHz != tone.filterHz;
    NoiseGenerator noise(tone.seed);
    BiquadFilter filter;
    filter.Set(tone.filter, tone.filterHz, tone.filterQ, kSampleRate);

    double phase = 0.0;
    double dt = 0.0;  // phase step per sample
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Index 0 is a control step, so `dt` and any filter sweep are set before the first sample
        // is made.
        if (i % kControlSamples == 0) {
            double f = steadyPitch ? std::max(1.0f, tone.startHz) : PitchAt(tone, t, sweep);
            if (tone.vibratoCents != 0.0f) {
                // 1200 cents make an octave: a depth of 12 moves 440 Hz by about 3 Hz either way.
                f *= std::exp2(tone.vibratoCents / 1200.0 * std::sin(kTwoPi * tone.vibratoHz * t));
            }
            // Half a cycle per sample is the highest frequency the sample rate can carry. The cap
            // also means that one subtraction below is enough to keep the phase in [0, 1).
            dt = std::min(0.5, f / kSampleRate);
            if (filterSweeps) {
                // Glide takes a ratio, so a sweep needs a positive `filterHz`; the pitch floor
                // doesn't apply here.
                filter.Set(tone.filter, static_cast<float>(Glide(tone.filterHz, tone.filterEndHz, t / length)),
                           tone.filterQ, kSampleRate);
            }
        }
        double v = Oscillate(tone.wave, phase, dt, duty, noise);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        v = filter.Process(static_cast<float>(v));
        if (tone.tremoloDepth > 0.0f) {
            // Starts at full level and dips to 1 - tremoloDepth half a wobble later.
            v *= 1.0 - tone.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * tone.tremoloHz * t));
        }
        out[start + i] += static_cast<float>(v * tone.gain * tone.env.Level(t, tone.hold));
    }
}

void Mix(std::vector<float>& into, const std::vector<float>& from, double atSeconds, float gain) {
    // Negative and NaN times are ignored.
    if (!(atSeconds >= 0.0)) return;
    const auto start = static_cast<std::size_t>(std::lround(atSeconds * kSampleRate));
    if (into.size() < start + from.size()) into.resize(start + from.size(), 0.0f);
    for (std::size_t i = 0; i < from.size(); ++i) into[start + i] += from[i] * gain;
}

void ApplyFilter(std::vector<float>& samples, FilterMode mode, float hz, float q) {
    BiquadFilter filter;
    filter.Set(mode, hz, q, kSampleRate);
    // One filter runs through the samples in order, since its output depends on earlier input.
    for (float& s : samples) s = filter.Process(s);
}

std::vector<float> ApplyFormants(const std::vector<float>& source, const std::vector<Formant>& formants) {
    std::vector<float> out(source.size(), 0.0f);
    for (const Formant& formant : formants) {
        BiquadFilter band;
        band.Set(FilterMode::BandPass, formant.hz, formant.q, kSampleRate);
        // Each band filters the untouched source and the results are summed; chaining the bands
        // would leave little but their overlap.
        for (std::size_t i = 0; i < source.size(); ++i) out[i] += band.Process(source[i]) * formant.gain;
    }
    return out;
}

// Twelve notes double the frequency, so 60 gives 440 * 2^(-9/12), about 261.6 Hz.
double MidiHz(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

std::vector<Note> ParseSteps(std::string_view pattern, double beatsPerStep) {
    constexpr std::string_view kSeparators = " \t\n|";  // bar lines only help the reader
    std::vector<Note> notes;
    // At 0.5 beats per step, "C4 - . x" gives note 60 at beat 0 lasting 1 beat, then a hit at 1.5
    // lasting 0.5.
    double beat = 0.0;
    bool holding = false;  // whether "-" may extend the last note
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const std::size_t begin = pattern.find_first_not_of(kSeparators, pos);
        if (begin == std::string_view::npos) break;
        const std::size_t end = std::min(pattern.find_first_of(kSeparators, begin), pattern.size());
        const std::string_view token = pattern.substr(begin, end - begin);
        pos = end;
        if (token == "-") {
            // After a rest, or at the start, there is no note to extend, but the step still takes
            // its time.
            if (holding) notes.back().beats += beatsPerStep;
        } else if (token == "x" || ParseNoteName(token) >= 0) {
            notes.push_back({beat, token == "x" ? 0 : ParseNoteName(token), beatsPerStep});
            holding = true;
        } else {
            if (token != ".") log::WarnOnce("synth: unknown step '" + std::string(token) + "' read as a rest");
            holding = false;
        }
        beat += beatsPerStep;
    }
    return notes;
}

void FoldLoop(std::vector<float>& samples, std::size_t length) {
    if (length == 0) {
        samples.clear();
        return;
    }
    // The modulo also wraps tails longer than a whole loop. Writes land below `length`, so the
    // samples still to be read stay unchanged.
    for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length, 0.0f);
}

void CrossfadeLoop(std::vector<float>& samples, std::size_t length) {
    if (samples.size() <= length) {
        samples.resize(length, 0.0f);
        return;
    }
    // The fade can't be longer than the loop itself; extra samples beyond that are dropped.
    const std::size_t fade = std::min(samples.size() - length, length);
    for (std::size_t i = 0; i < fade; ++i) {
        const double a = (static_cast<double>(i) + 0.5) / static_cast<double>(fade) * std::numbers::pi * 0.5;
        // The loop opens almost entirely with the sound that followed its last sample, so the wrap
        // is continuous. The squares of the sine and cosine gains sum to 1, which keeps the power
        // even.
        samples[i] = static_cast<float>(samples[i] * std::sin(a) + samples[length + i] * std::cos(a));
    }
    samples.resize(length);
}

void RotateToZeroCrossing(std::vector<float>& loop) {
    if (loop.size() < 2) return;
    std::size_t best = 0;
    float bestLevel = INFINITY;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        // The first sample is compared with the last, because they are neighbours when the loop
        // plays.
        const float before = loop[i == 0 ? loop.size() - 1 : i - 1];
        if (before < 0.0f && loop[i] >= 0.0f && loop[i] - before < bestLevel) {
            bestLevel = loop[i] - before;
            best = i;
        }
    }
    // Without any upward crossing `best` is still 0 and the loop stays as it was.
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

SoundClipData Finish(std::string name, std::vector<float> samples, bool loop, float peak) {
    double sum = 0.0;
    for (float& s : samples) {
        // A single NaN or infinity would otherwise spoil the mean and, through it, every sample.
        if (!std::isfinite(s)) s = 0.0f;
        sum += s;
    }
    const float mean = samples.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(samples.size()));
    for (float& s : samples) s -= mean;

    // Fading follows the mean removal, since shifting the samples afterwards would lift the ends
    // off zero again.
    if (!loop && !samples.empty()) {
        const std::size_t n = samples.size();
        // Half the clip is the limit, so the two fades never overlap in a very short one.
        const auto fadeIn = std::min(n / 2, static_cast<std::size_t>(kFadeInSeconds * kSampleRate));
        const auto fadeOut = std::min(n / 2, static_cast<std::size_t>(kFadeOutSeconds * kSampleRate));
        for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<float>(i) / fadeIn;
        for (std::size_t i = 0; i < fadeOut; ++i) samples[n - 1 - i] *= static_cast<float>(i) / fadeOut;
    }

    // Measured after the fades so that the final peak is exact. A silent clip skips the division
    // and stays silent.
    float maxAbs = 0.0f;
    for (float s : samples) maxAbs = std::max(maxAbs, std::abs(s));
    if (maxAbs > 0.0f) {
        const float scale = std::clamp(peak, 0.0f, kMaxPeak) / maxAbs;
        for (float& s : samples) s *= scale;
    }
    return SoundClipData{{kSampleRate, std::move(samples), loop}, std::move(name)};
}

}  // namespace rr::synth
