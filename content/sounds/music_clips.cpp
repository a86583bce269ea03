// Both loops are rendered by the same small band (lead, chord plucks, bass, kick, clap, hi-hat)
// from step patterns, then folded so that notes ringing past the last bar sound at the start.
#include "content/sounds/music_clips.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/sounds/synth.h"

namespace rr::sounds {

using synth::AddTone;
using synth::Note;
using synth::Tone;
using synth::Wave;

namespace {

// Renders two looping tunes from text patterns. A tune function creates a band at a tempo, and
// each pattern is parsed into notes that are handed to an instrument function, which adds its
// tones to the band's single shared buffer. Because instruments only add, the parts may be played
// in any order, but finishing has to come last: it folds the overhang back onto the start and
// moves the buffer out. Instruments share one signature, so a part's sound is changed by passing
// another function.
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

// One band's render target: a loop of kBars at a tempo.
class Band {
public:
    explicit Band(double bpm) : secondsPerBeat_(60.0 / bpm) {}

    double SecondsPerBeat() const { return secondsPerBeat_; }
    double At(double beat) const { return beat * secondsPerBeat_; }

    // Plays every note of `pattern` (steps of `beatsPerStep`) with `instrument`, shifted by `beat`.
    template <class Instrument>
    void Play(std::string_view pattern, double beatsPerStep, Instrument instrument, double beat = 0.0) {
        // Positions and lengths come back in beats and become seconds only here, so a pattern
        // doesn't depend on tempo. Hits marked "x" carry MIDI 0, which turns into a meaningless 8
        // Hz that the drums ignore.
        for (const Note& note : synth::ParseSteps(pattern, beatsPerStep)) {
            instrument(out_, At(beat + note.beat), static_cast<float>(synth::MidiHz(note.midi)),
                       static_cast<float>(note.beats * secondsPerBeat_));
        }
    }

    SoundClipData Finish(std::string name, float peak) {
        // The length comes from the bar count, not from where the last note ends. At 150 BPM, 32
        // beats of 0.4 s make 12.8 s, or 564480 samples; at 126 BPM it is 672000.
        const auto length =
            static_cast<std::size_t>(std::lround(kBars * kBeatsPerBar * secondsPerBeat_ * synth::kSampleRate));
        // In the 150 BPM tune the last chord pluck starts at beat 31.5 (12.6 s) and rings for 0.24
        // s, so about 0.04 s of it passes the end and is added to the opening.
        synth::FoldLoop(out_, length);
        // The loop flag makes the final step skip its end fades, which would be heard as a dip at
        // each repeat. The buffer is moved away, so a band can be finished once.
        return synth::Finish(std::move(name), std::move(out_), true, peak);
    }

    // Lets Chords call an instrument directly, since chord notes come from a table and not from a
    // pattern.
    std::vector<float>& Out() { return out_; }

private:
    double secondsPerBeat_;
    std::vector<float> out_;
};

// A note's hold: its step length less a little air and the release.
float Held(float seconds, float release) { return std::max(0.02f, seconds - release - 0.02f); }

// The pitch falls from 160 to 50 Hz in 0.08 s and then stays at 50 while the release fades. Hit
// length and pitch arguments are unused, so each kick lasts 0.16 s however its step is written.
void Kick(std::vector<float>& out, double at, float, float) {
    AddTone(out, at,
            {.wave = Wave::Sine,
             .startHz = 160.0f,
             .endHz = 50.0f,
             .sweepSeconds = 0.08f,
             .hold = 0.04f,
             .env = {0.001f, 0.05f, 0.5f, 0.12f},
             .gain = 0.9f});
}

void Clap(std::vector<float>& out, double at, float, float) {
    // The seed comes from the start time in milliseconds, so claps at different times get
    // different noise while every build gives the same samples. A clap at 0.4 s uses seed 401; the
    // hat's different offset gives 407 there, so the two don't share a noise sequence.
    AddTone(out, at,
            {.wave = Wave::Noise,
             .hold = 0.02f,
             .env = {0.001f, 0.03f, 0.3f, 0.1f},
             .gain = 0.5f,
             .filter = FilterMode::BandPass,
             .filterHz = 1800.0f,
             .filterQ = 0.9f,
             .seed = static_cast<uint32_t>(at * 1000.0) + 1});
    // A short falling tone under the noise gives the clap some body.
    AddTone(out, at,
            {.wave = Wave::Triangle,
             .startHz = 220.0f,
             .endHz = 160.0f,
             .hold = 0.02f,
             .env = {0.001f, 0.02f, 0.3f, 0.05f},
             .gain = 0.25f});
}

void Hat(std::vector<float>& out, double at, float, float) {
    // The whole tick lasts 0.035 s, well inside the 0.1 s sixteenth step of the faster tune, so
    // successive hats stay separate.
    AddTone(out, at,
            {.wave = Wave::Noise,
             .hold = 0.005f,
             .env = {0.001f, 0.01f, 0.3f, 0.03f},
             .gain = 0.22f,
             .filter = FilterMode::HighPass,
             .filterHz = 7000.0f,
             .seed = static_cast<uint32_t>(at * 1000.0) + 7});
}

// A soft marimba-like pluck for the chords.
void Pluck(std::vector<float>& out, double at, float hz, float) {
    // With no decay and full sustain, the sound is nearly all release: a 0.22 s fade. The step
    // length is ignored, so holding a chord step with "-" wouldn't lengthen it.
    AddTone(out, at,
            {.wave = Wave::Sine,
             .startHz = hz,
             .endHz = hz,
             .hold = 0.02f,
             .env = {0.002f, 0.0f, 1.0f, 0.22f},
             .gain = 0.16f});
    // A quiet partial two octaves up that dies within 0.045 s, leaving only the strike of the note
    // brighter.
    AddTone(out, at,
            {.wave = Wave::Sine,
             .startHz = hz * 4,
             .endHz = hz * 4,
             .hold = 0.005f,
             .env = {0.001f, 0.0f, 1.0f, 0.04f},
             .gain = 0.04f});
}

void RoundBass(std::vector<float>& out, double at, float hz, float seconds) {
    AddTone(out, at,
            {.wave = Wave::Triangle,
             .startHz = hz,
             .endHz = hz,
             .hold = Held(seconds, 0.05f),
             .env = {0.005f, 0.08f, 0.7f, 0.05f},
             .gain = 0.55f});
}

void PunchyBass(std::vector<float>& out, double at, float hz, float seconds) {
    // An eighth at 150 BPM is 0.2 s, so the hold is 0.2 - 0.04 - 0.02 = 0.14 s and the note falls
    // silent 0.02 s before the next one. The filter closes from 900 to 500 Hz over the tone, so
    // the attack is its brightest part.
    AddTone(out, at,
            {.wave = Wave::Saw,
             .startHz = hz,
             .endHz = hz,
             .hold = Held(seconds, 0.04f),
             .env = {0.003f, 0.06f, 0.6f, 0.04f},
             .gain = 0.45f,
             .filter = FilterMode::LowPass,
             .filterHz = 900.0f,
             .filterEndHz = 500.0f});
}

void SoftLead(std::vector<float>& out, double at, float hz, float seconds) {
    // Both layers use the same hold, release and vibrato, so they end together and their pitches
    // move as one; change them in pairs.
    const float hold = Held(seconds, 0.06f);
    AddTone(out, at,
            {.wave = Wave::Square,
             .startHz = hz,
             .endHz = hz,
             .hold = hold,
             .env = {0.01f, 0.1f, 0.6f, 0.06f},
             .gain = 0.22f,
             .duty = 0.25f,
             .vibratoHz = 5.5f,
             .vibratoCents = 12.0f,
             .filter = FilterMode::LowPass,
             .filterHz = 3500.0f});
    AddTone(out, at,
            {.wave = Wave::Triangle,
             .startHz = hz,
             .endHz = hz,
             .hold = hold,
             .env = {0.01f, 0.1f, 0.7f, 0.06f},
             .gain = 0.3f,
             .vibratoHz = 5.5f,
             .vibratoCents = 12.0f});
}

void BrightLead(std::vector<float>& out, double at, float hz, float seconds) {
    AddTone(out, at,
            {.wave = Wave::Square,
             .startHz = hz,
             .endHz = hz,
             .hold = Held(seconds, 0.04f),
             .env = {0.005f, 0.08f, 0.65f, 0.04f},
             .gain = 0.3f,
             .duty = 0.35f,
             .filter = FilterMode::LowPass,
             .filterHz = 3200.0f});
}

// Plays each bar's chord (three MIDI notes) with `instrument` on the hits of `rhythm` (one bar).
template <class Instrument>
void Chords(Band& band, const int (&chords)[kBars][3], std::string_view rhythm, double beatsPerStep,
            Instrument instrument) {
    // The rhythm restarts in each bar, and every hit sounds all three chord notes at once. The
    // array type fixes the number of bars, but a row left out of the initializer would be filled
    // with MIDI 0.
    for (int bar = 0; bar < kBars; ++bar) {
        for (const Note& hit : synth::ParseSteps(rhythm, beatsPerStep)) {
            for (int midi : chords[bar]) {
                instrument(band.Out(), band.At(bar * kBeatsPerBar + hit.beat), static_cast<float>(synth::MidiHz(midi)),
                           static_cast<float>(hit.beats * band.SecondsPerBeat()));
            }
        }
    }
}

// Repeats a one-bar pattern over every bar.
template <class Instrument>
void EveryBar(Band& band, std::string_view pattern, double beatsPerStep, Instrument instrument) {
    for (int bar = 0; bar < kBars; ++bar) band.Play(pattern, beatsPerStep, instrument, bar * kBeatsPerBar);
}

}  // namespace

SoundClipData MusicMenu() {
    // Each bar of a pattern needs eight half-beat steps. Bar lines aren't checked, so one missing
    // or extra step shifts everything after it in that part against the others.
    Band band(126.0);
    // C G Am F | C G F G: the last bar leads back to the first.
    band.Play(
        "C5 E5 G5 - E5 - C5 - | D5 - B4 - G4 - . . | A4 C5 E5 - D5 C5 A4 - | F4 A4 C5 - A4 - G4 - | "
        "E5 - G5 - C6 - B5 A5 | G5 - D5 - B4 - D5 - | C5 - A4 - F5 - E5 D5 | D5 - - - B4 - . .",
        0.5, SoftLead);
    band.Play(
        "C3 - . . G2 - . . | G2 - . . D3 - . . | A2 - . . E3 - . . | F2 - . . C3 - . . | "
        "C3 - . . G2 - . C3 | G2 - . . D3 - . B2 | F2 - . . C3 - . . | G2 - . . D3 . B2 .",
        0.5, RoundBass);
    // The chords are inverted to stay between MIDI 59 and 69, so the voices move by small steps: C
    // (60, 64, 67) to G (59, 62, 67) keeps its top note.
    constexpr int kChords[kBars][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69},
                                       {60, 64, 67}, {59, 62, 67}, {60, 65, 69}, {59, 62, 67}};
    Chords(band, kChords, ". . x . . . x .", 0.5, Pluck);
    // Kick on beats 0 and 2, clap on 1 and 3, and hats on the half beats between them.
    EveryBar(band, "x . . . x . . .", 0.5, Kick);
    EveryBar(band, ". . x . . . x .", 0.5, Clap);
    EveryBar(band, ". x . x . x . x", 0.5, Hat);
    return band.Finish("music_menu", 0.75f);
}

SoundClipData MusicGame() {
    Band band(150.0);
    // G Em C D | G Em C D.
    band.Play(
        "G4 B4 D5 G5 - D5 B4 D5 | E5 - G5 - E5 D5 B4 - | C5 E5 G5 - E5 C5 E5 G5 | F#5 - E5 - D5 - A4 - | "
        "B4 D5 G5 - A5 G5 D5 B4 | E5 G5 B5 - A5 G5 E5 - | C6 - B5 - A5 G5 E5 G5 | A5 - F#5 - D5 - . .",
        0.5, BrightLead);
    // Octave-bouncing eighths on each bar's root.
    band.Play(
        "G2 G3 G2 G3 G2 G3 G2 G3 | E2 E3 E2 E3 E2 E3 E2 E3 |"
        "C2 C3 C2 C3 C2 C3 C2 C3 | D2 D3 D2 D3 D2 D3 D2 D3 |"
        "G2 G3 G2 G3 G2 G3 G2 G3 | E2 E3 E2 E3 E2 E3 E2 E3 |"
        "C2 C3 C2 C3 C2 C3 C2 C3 | D2 D3 D2 D3 A2 A3 D3 .",
        0.5, PunchyBass);
    constexpr int kChords[kBars][3] = {{67, 71, 74}, {64, 67, 71}, {64, 67, 72}, {66, 69, 74},
                                       {67, 71, 74}, {64, 67, 71}, {64, 67, 72}, {66, 69, 74}};
    Chords(band, kChords, ". x . x . x . x", 0.5, Pluck);
    EveryBar(band, "x . x . x . x .", 0.5, Kick);
    // Bars 3 and 7, counted from zero, take the fill: claps on beats 1, 2, 3 and 3.5 instead of
    // just 1 and 3.
    for (int bar = 0; bar < kBars; ++bar) {
        // A clap fill at the end of every fourth bar.
        band.Play(bar % 4 == 3 ? ". . x . x . x x" : ". . x . . . x .", 0.5, Clap, bar * kBeatsPerBar);
    }
    // Sixteen quarter-beat steps still add up to one four-beat bar.
    EveryBar(band, "x x x x x x x x x x x x x x x x", 0.25, Hat);
    return band.Finish("music_game", 0.75f);
}

}  // namespace rr::sounds
