// The sound synthesizer the game's clips are built with: oscillators, ADSR envelopes, pitch and
// filter sweeps, mixing, a step-pattern reader for music, loop seams and the final clean-up
// (no DC, faded ends, a set peak). Everything is deterministic: noise comes from seeded
// generators, never from a global random source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "content/sounds/biquad_filter.h"
#include "content/sounds/sound_clip_data.h"

namespace rr::synth {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack and decay in seconds, sustain as a level in [0, 1], release in seconds after the hold.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;

    // The level `t` seconds into a note held for `hold` seconds.
    float Level(double t, double hold) const;
};

// One synthesized note or noise burst.
struct Tone {
    Wave wave = Wave::Sine;
    // Pitch glides exponentially from startHz (through peakHz at peakAt of the sweep, when
    // peakHz > 0) to endHz over sweepSeconds (0 = the whole tone).
    float startHz = 440.0f;
    float endHz = 440.0f;
    float peakHz = 0.0f;
    float peakAt = 0.5f;
    float sweepSeconds = 0.0f;
    float hold = 0.1f;  // seconds before the release starts
    Adsr env;
    float gain = 0.5f;
    float duty = 0.5f;  // pulse width of Wave::Square
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float tremoloHz = 0.0f;     // amplitude wobble, for growls and rumbles
    float tremoloDepth = 0.0f;  // 0 = none, 1 = down to silence
    // Filter whose frequency glides exponentially from filterHz to filterEndHz (0 = stays).
    FilterMode filter = FilterMode::None;
    float filterHz = 1000.0f;
    float filterEndHz = 0.0f;
    float filterQ = 0.707f;
    uint32_t seed = 1;  // noise seed of Wave::Noise

    double Seconds() const { return static_cast<double>(hold) + env.release; }
};

// Adds `tone` into `out` from `atSeconds` on, growing `out` as needed.
void AddTone(std::vector<float>& out, double atSeconds, const Tone& tone);

// Adds `from` x gain into `into` from `atSeconds` on, growing `into` as needed.
void Mix(std::vector<float>& into, const std::vector<float>& from, double atSeconds, float gain);

// Filters `samples` in place with a fixed filter.
void ApplyFilter(std::vector<float>& samples, FilterMode mode, float hz, float q);

// A parallel bank of band-passes, the resonances of a vocal tract ("o", "aw", ...).
struct Formant {
    float hz;
    float q;
    float gain;
};
std::vector<float> ApplyFormants(const std::vector<float>& source, const std::vector<Formant>& formants);

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
double MidiHz(int midi);

// One note of a pattern, in beats.
struct Note {
    double beat;
    int midi;  // 0 for a percussion hit ("x")
    double beats;
};

// Reads a step pattern: whitespace-separated steps of `beatsPerStep` each. A step is a note name
// with octave ("C4", "F#5", "Bb3"), "x" (a hit), "-" (holds the previous note one step longer)
// or "." (a rest); "|" marks bars for the reader, separates like a space and takes no time.
// An unknown step is a rest and is reported once on stderr.
std::vector<Note> ParseSteps(std::string_view pattern, double beatsPerStep);

// Makes `samples` a loop of `length` samples whose sounds may ring across the seam: everything
// past `length` is added back onto the start, so the loop plays as if it had always been running.
void FoldLoop(std::vector<float>& samples, std::size_t length);

// Makes a loop of `length` samples from a continuous sound rendered a little longer: the
// `samples.size() - length` extra samples are cross-faded (equal power) into the start.
void CrossfadeLoop(std::vector<float>& samples, std::size_t length);

// Rotates a loop so that it starts at its quietest upward zero crossing; the seam stays smooth.
void RotateToZeroCrossing(std::vector<float>& loop);

// The last step of every clip: removes DC, fades a one-shot's ends (a few milliseconds) so
// nothing clicks, and scales the peak to `peak`.
SoundClipData Finish(std::string name, std::vector<float> samples, bool loop, float peak);

}  // namespace rr::synth
