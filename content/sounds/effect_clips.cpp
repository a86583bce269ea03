// Every effect is a recipe of layered tones: a pitched body for character, filtered noise for
// texture, and for the voices (chicken, cook, roars) a formant bank that makes a buzzy saw sound
// vocal. Times are seconds into the clip, pitches hertz or MIDI notes (69 = A4).
#include "content/sounds/effect_clips.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "content/sounds/clip_recipe.h"
#include "content/sounds/noise_generator.h"

namespace rr::sounds {

using synth::Wave;

namespace {

// Twelve MIDI notes make an octave, so Hz(81) is 880, twice Hz(69).
float Hz(int midi) { return static_cast<float>(synth::MidiHz(midi)); }

// A note of a phrase played on one instrument.
struct Note {
    double at;
    int midi;
    float hold;
    float release;
};

}  // namespace

// Two quick notes, the second a fourth higher. The first holds and releases for 0.1 s in all but
// the second starts at 0.075, so they overlap by 25 ms and run together as one sound.
SoundClipData Coin() {
    // A square for the edge and a sine for the body, per note.
    const auto ding = [](const Note& n) {
        // Both layers share start, pitch and hold, so they are heard as a single note. The sine is
        // twice as loud, and the low-pass takes the harshest overtones off the square.
        return Strokes{{n.at,
                        {.wave = Wave::Square,
                         .startHz = Hz(n.midi),
                         .endHz = Hz(n.midi),
                         .hold = n.hold,
                         .env = {0.002f, 0.08f, 0.35f, n.release},
                         .gain = 0.3f,
                         .filter = FilterMode::LowPass,
                         .filterHz = 5000.0f}},
                       {n.at,
                        {.wave = Wave::Sine,
                         .startHz = Hz(n.midi),
                         .endHz = Hz(n.midi),
                         .hold = n.hold,
                         .env = {0.002f, 0.1f, 0.5f, n.release},
                         .gain = 0.6f}}};
    };
    return Render({.name = "coin",
                   .peak = 0.7f,
                   .strokes = Join({ding({0.0, 83, 0.06f, 0.04f}),      // B5
                                    ding({0.075, 88, 0.1f, 0.3f})})});  // E6
}

// Four layers struck almost together. The thud's pitch falls for 0.12 s while its hold is only
// 0.05, so it keeps dropping as it fades. The noise layers use different seeds so that they do not
// simply double each other.
SoundClipData Hit() {
    return Render({.name = "hit",
                   .peak = 0.85f,
                   .strokes = {
                       // The thud: a fast-falling low sine with a knock on top.
                       {0.0,
                        {.wave = Wave::Sine,
                         .startHz = 150.0f,
                         .endHz = 45.0f,
                         .sweepSeconds = 0.12f,
                         .hold = 0.05f,
                         .env = {0.001f, 0.08f, 0.4f, 0.18f},
                         .gain = 1.0f}},
                       {0.0,
                        {.wave = Wave::Triangle,
                         .startHz = 320.0f,
                         .endHz = 90.0f,
                         .hold = 0.02f,
                         .env = {0.001f, 0.02f, 0.3f, 0.04f},
                         .gain = 0.4f}},
                       // The crunch: gritty noise, chopped by a fast tremolo, darkening as it fades.
                       {0.0,
                        {.wave = Wave::Noise,
                         .hold = 0.03f,
                         .env = {0.001f, 0.04f, 0.3f, 0.1f},
                         .gain = 0.7f,
                         .tremoloHz = 70.0f,
                         .tremoloDepth = 0.8f,
                         .filter = FilterMode::LowPass,
                         .filterHz = 3000.0f,
                         .filterEndHz = 600.0f,
                         .seed = 101}},
                       {0.01,
                        {.wave = Wave::Noise,
                         .hold = 0.02f,
                         .env = {0.001f, 0.02f, 0.4f, 0.06f},
                         .gain = 0.5f,
                         .filter = FilterMode::BandPass,
                         .filterHz = 3500.0f,
                         .filterQ = 2.0f,
                         .seed = 102}},
                   }});
}

// The pitch climbs to three times its start, an octave and a fifth. The 0.18 s sweep outlasts the
// 0.16 s hold, so the glide ends inside the release. Over the 0.3 s of both, the 16 Hz vibrato
// gives nearly five wobbles.
SoundClipData Jump() {
    // A springy wobble (vibrato) on a quick upward glide, a square over a sine.
    const auto boing = [](Wave wave, float gain, FilterMode filter) {
        // Shared by both layers so their glide and wobble stay in step; only wave, gain and filter
        // mode differ.
        return synth::Tone{.wave = wave,
                           .startHz = 220.0f,
                           .endHz = 660.0f,
                           .sweepSeconds = 0.18f,
                           .hold = 0.16f,
                           .env = {0.004f, 0.05f, 0.8f, 0.14f},
                           .gain = gain,
                           .duty = 0.3f,
                           .vibratoHz = 16.0f,
                           .vibratoCents = 90.0f,
                           .filter = filter,
                           .filterHz = 2600.0f,
                           .filterQ = 1.0f};
    };
    return Render({.name = "jump",
                   .peak = 0.65f,
                   .strokes = {{0.0, boing(Wave::Square, 0.45f, FilterMode::LowPass)},
                               {0.0, boing(Wave::Sine, 0.5f, FilterMode::None)}}});
}

// A scrape made of two noise bands. The louder climbs from 600 to 2800 Hz, which gives the
// movement; the quieter stays low as body and ends sooner, at 0.35 s against 0.45. The slow
// attacks keep the start soft rather than struck.
SoundClipData Slide() {
    return Render({.name = "slide",
                   .peak = 0.6f,
                   .strokes = {
                       {0.0,
                        {.wave = Wave::Noise,
                         .hold = 0.25f,
                         .env = {0.06f, 0.1f, 0.8f, 0.2f},
                         .gain = 1.0f,
                         .filter = FilterMode::BandPass,
                         .filterHz = 600.0f,
                         .filterEndHz = 2800.0f,
                         .filterQ = 1.2f,
                         .seed = 201}},
                       {0.0,
                        {.wave = Wave::Noise,
                         .hold = 0.2f,
                         .env = {0.03f, 0.1f, 0.6f, 0.15f},
                         .gain = 0.4f,
                         .filter = FilterMode::LowPass,
                         .filterHz = 800.0f,
                         .seed = 202}},
                   }});
}

// Built like the slide but much shorter: the noise holds and releases for 0.14 s. A faint rising
// sine, gone after 0.09 s, gives it a pitch.
SoundClipData LaneChange() {
    return Render({.name = "lane_change",
                   .peak = 0.5f,
                   .strokes = {
                       {0.0,
                        {.wave = Wave::Noise,
                         .hold = 0.06f,
                         .env = {0.02f, 0.03f, 0.7f, 0.08f},
                         .gain = 1.0f,
                         .filter = FilterMode::BandPass,
                         .filterHz = 1200.0f,
                         .filterEndHz = 4500.0f,
                         .filterQ = 1.5f,
                         .seed = 301}},
                       {0.0,
                        {.wave = Wave::Sine,
                         .startHz = 600.0f,
                         .endHz = 1100.0f,
                         .hold = 0.04f,
                         .env = {0.003f, 0.03f, 0.5f, 0.05f},
                         .gain = 0.3f}},
                   }});
}

// The cluck is over at 0.08 s and the squawk starts at 0.1, which leaves a short break between the
// syllables. The squawk's saw and noise pass through the same formants, so the noise is heard as
// rasp in the voice. A 38 Hz vibrato is too fast to follow as a wobble and adds roughness instead.
SoundClipData Ouch() {
    // The squawk's release ends at 0.38 s, so the click at 0.37 cuts in on its tail; move the two
    // together. The click sits in the plain strokes, where the formants do not colour it.
    return Render({.name = "ouch",
                   .peak = 0.8f,
                   .voice =
                       {
                           // "b'": a short low cluck.
                           {0.0,
                            {.wave = Wave::Saw,
                             .startHz = 520.0f,
                             .endHz = 620.0f,
                             .hold = 0.05f,
                             .env = {0.003f, 0.02f, 0.8f, 0.03f},
                             .gain = 0.6f}},
                           // "GAWK": a sharp rise, then a falling, raspy squawk.
                           {0.1,
                            {.wave = Wave::Saw,
                             .startHz = 700.0f,
                             .endHz = 560.0f,
                             .peakHz = 1250.0f,
                             .peakAt = 0.2f,
                             .hold = 0.24f,
                             .env = {0.01f, 0.05f, 0.85f, 0.04f},
                             .gain = 1.0f,
                             .vibratoHz = 38.0f,
                             .vibratoCents = 45.0f}},
                           {0.1,
                            {.wave = Wave::Noise,
                             .hold = 0.22f,
                             .env = {0.01f, 0.05f, 0.6f, 0.04f},
                             .gain = 0.25f,
                             .filter = FilterMode::BandPass,
                             .filterHz = 1800.0f,
                             .filterQ = 1.5f,
                             .seed = 401}},
                       },
                   .formants = {{800.0f, 5.0f, 1.0f}, {1600.0f, 6.0f, 0.7f}, {2900.0f, 8.0f, 0.35f}},
                   .dry = 0.15f,
                   .strokes = {
                       // "k": the beak snapping shut.
                       {0.37,
                        {.wave = Wave::Noise,
                         .hold = 0.005f,
                         .env = {0.001f, 0.005f, 0.5f, 0.02f},
                         .gain = 0.5f,
                         .filter = FilterMode::HighPass,
                         .filterHz = 2500.0f,
                         .seed = 402}},
                   }});
}

// Three syllables, each a puff of noise followed by a pitched saw, all shaped by the same
// formants. The first saw ends at 0.035 + 0.14 + 0.1 = 0.275 s and the next syllable begins at
// 0.3, so a hold lengthened by more than 25 ms would run them together.
SoundClipData CookLaugh() {
    struct Syllable {
        double at;
        float hz;
        float hold;
    };
    // Each "ho" a little lower than the last, the final one held.
    constexpr Syllable kSyllables[] = {{0.0, 150.0f, 0.14f}, {0.3, 140.0f, 0.14f}, {0.6, 128.0f, 0.3f}};
    Strokes voice;
    // Counts up from 501 to 503, giving each syllable its own breath noise; one shared seed would
    // repeat the same puff three times.
    uint32_t seed = 501;
    // The first vowel starts at 150 x 1.06 = 159 Hz and sags to 132. It begins 35 ms in, while the
    // breath still sounds, so one flows into the other.
    for (const Syllable& s : kSyllables) {
        // "h": breath through the mouth.
        voice.push_back({s.at,
                         {.wave = Wave::Noise,
                          .hold = 0.04f,
                          .env = {0.01f, 0.02f, 0.6f, 0.04f},
                          .gain = 0.35f,
                          .filter = FilterMode::BandPass,
                          .filterHz = 1100.0f,
                          .filterQ = 0.8f,
                          .seed = seed++}});
        // "o": the voice, sagging in pitch as laughs do.
        voice.push_back({s.at + 0.035,
                         {.wave = Wave::Saw,
                          .startHz = s.hz * 1.06f,
                          .endHz = s.hz * 0.88f,
                          .hold = s.hold,
                          .env = {0.02f, 0.05f, 0.85f, 0.1f},
                          .gain = 1.0f,
                          .vibratoHz = 5.5f,
                          .vibratoCents = 20.0f}});
    }
    return Render({.name = "cook_laugh",
                   .peak = 0.85f,
                   .voice = voice,
                   .formants = {{420.0f, 5.0f, 1.0f}, {780.0f, 6.0f, 0.6f}, {2500.0f, 8.0f, 0.12f}},  // a round "o"
                   .dry = 0.05f,
                   .voiceFilter = FilterMode::LowPass,  // a warm, deep voice: no fizz
                   .voiceFilterHz = 3500.0f});
}

// One growl recipe with four sets of numbers. Three layers run for the same time: a saw for the
// voice, a square an octave below it for weight, and noise for breath. Tremolo chops all three,
// which makes the rattle.
SoundClipData Roar(int variant) {
    struct Growl {
        float startHz, peakHz, endHz;
        float seconds;
        float roughHz;  // how fast the growl rattles
        // Gain of the noise layer; the deeper the growl, the more of it.
        float noise;
    };
    // Row v - 1 holds variant v, and the row order fixes the clip names, so a new growl belongs at
    // the end, with the clamp's upper bound raised to match.
    constexpr Growl kGrowls[] = {
        {115.0f, 160.0f, 95.0f, 0.5f, 28.0f, 0.35f},
        {85.0f, 120.0f, 70.0f, 0.72f, 22.0f, 0.45f},
        {150.0f, 210.0f, 125.0f, 0.4f, 36.0f, 0.3f},  // a high snarl
        {62.0f, 88.0f, 50.0f, 0.9f, 18.0f, 0.55f},    // the deepest, longest growl
    };
    // Keeps the index inside the table. The name uses the clamped number too: 0 gives roar_1 and 9
    // gives roar_4.
    const int v = std::clamp(variant, 1, 4);
    const Growl& g = kGrowls[v - 1];
    // The 0.12 matches the release in all three envelopes, so hold plus release gives the row's
    // seconds: 0.38 + 0.12 = 0.5 for the first. Change the release and this must follow.
    const float hold = g.seconds - 0.12f;
    // The noise rattles 1.3 times as fast as the tones, 36.4 Hz against 28 in variant 1, so their
    // pulses drift apart instead of beating as one. Its seed differs per variant.
    return Render({.name = "roar_" + std::to_string(v),
                   .peak = 0.85f,
                   .voice = {{0.0,
                              {.wave = Wave::Saw,
                               .startHz = g.startHz,
                               .endHz = g.endHz,
                               .peakHz = g.peakHz,
                               .peakAt = 0.3f,
                               .hold = hold,
                               .env = {0.04f, 0.1f, 0.85f, 0.12f},
                               .gain = 1.0f,
                               .vibratoHz = 6.0f,
                               .vibratoCents = 30.0f,
                               .tremoloHz = g.roughHz,
                               .tremoloDepth = 0.55f}},
                             {0.0,
                              {.wave = Wave::Square,
                               .startHz = g.startHz / 2,
                               .endHz = g.endHz / 2,
                               .peakHz = g.peakHz / 2,
                               .peakAt = 0.3f,
                               .hold = hold,
                               .env = {0.04f, 0.1f, 0.85f, 0.12f},
                               .gain = 0.4f,
                               .tremoloHz = g.roughHz,
                               .tremoloDepth = 0.55f}},
                             {0.0,
                              {.wave = Wave::Noise,
                               .hold = hold,
                               .env = {0.03f, 0.1f, 0.8f, 0.12f},
                               .gain = g.noise,
                               .tremoloHz = g.roughHz * 1.3f,
                               .tremoloDepth = 0.7f,
                               .filter = FilterMode::LowPass,
                               .filterHz = 900.0f,
                               .seed = static_cast<uint32_t>(600 + v)}}},
                   // An open "aa", with some of the dry signal kept for the low body.
                   .formants = {{650.0f, 4.0f, 1.0f}, {1100.0f, 5.0f, 0.6f}, {2400.0f, 6.0f, 0.2f}},
                   .dry = 0.25f,
                   .voiceFilter = FilterMode::LowPass,
                   .voiceFilterHz = 4000.0f});
}

// Eight notes 65 ms apart. Each short note lasts 0.02 + 0.05 = 0.07 s and so just touches the
// next, while the last starts at 0.455 and rings to about 0.8. Notes added to the array lengthen
// the run, and the long ending moves to the new last one.
SoundClipData Score() {
    constexpr int kArpeggio[] = {60, 64, 67, 72, 76, 79, 84, 88};  // C major, rising two octaves
    constexpr double kTick = 0.065;
    Strokes strokes;
    uint32_t seed = 701;
    for (std::size_t i = 0; i < std::size(kArpeggio); ++i) {
        // Picks out the closing note, which gets five times the hold and release of the others.
        const bool last = i + 1 == std::size(kArpeggio);
        const float hz = Hz(kArpeggio[i]);
        const double at = static_cast<double>(i) * kTick;
        strokes.push_back({at,
                           {.wave = Wave::Square,
                            .startHz = hz,
                            .endHz = hz,
                            .hold = last ? 0.1f : 0.02f,
                            .env = {0.001f, 0.02f, 0.4f, last ? 0.25f : 0.05f},
                            .gain = 0.4f,
                            .duty = 0.25f,
                            .filter = FilterMode::LowPass,
                            .filterHz = 4000.0f}});
        // A click on the front of each note. It is kept above 5000 Hz while the square is cut
        // above 4000, so the two stay distinct.
        strokes.push_back({at,
                           {.wave = Wave::Noise,
                            .hold = 0.004f,
                            .env = {0.0005f, 0.003f, 0.3f, 0.01f},
                            .gain = 0.3f,
                            .filter = FilterMode::HighPass,
                            .filterHz = 5000.0f,
                            .seed = seed++}});
    }
    return Render({.name = "score", .peak = 0.6f, .strokes = strokes});
}

// A fanfare: three short notes 0.13 s apart, a longer G, then a step into a chord at 0.8 s. Each
// short note holds and releases for 0.19 s, so it overlaps the next. Strokes placed at 0.8 must
// move together, or drum and cymbal miss the chord.
SoundClipData NewRecord() {
    struct Blow {
        double at;
        int midi;
        float hold;
        float gain;
    };
    // A brassy saw whose filter opens as the note sounds.
    const auto brass = [](const Blow& n) {
        return Strokes{{n.at,
                        {.wave = Wave::Saw,
                         .startHz = Hz(n.midi),
                         .endHz = Hz(n.midi),
                         .hold = n.hold,
                         .env = {0.02f, 0.08f, 0.75f, 0.12f},
                         .gain = n.gain,
                         .vibratoHz = 5.0f,
                         .vibratoCents = n.hold > 0.3f ? 15.0f : 0.0f,
                         .filter = FilterMode::LowPass,
                         .filterHz = 1200.0f,
                         .filterEndHz = 2600.0f}}};
    };
    // The cymbal's 0.8 s release carries it to 1.7 s, past the chord's end at 1.62, so the clip
    // closes on its hiss.
    return Render({.name = "new_record",
                   .peak = 0.75f,
                   .strokes = Join({
                       brass({0.0, 67, 0.07f, 0.5f}),   // G4
                       brass({0.13, 72, 0.07f, 0.5f}),  // C5
                       brass({0.26, 76, 0.07f, 0.5f}),  // E5
                       brass({0.39, 79, 0.2f, 0.55f}),  // G5
                       brass({0.66, 76, 0.08f, 0.5f}),  // E5
                       brass({0.8, 79, 0.7f, 0.55f}),   // G5, held over a C major chord
                       brass({0.8, 72, 0.7f, 0.3f}),
                       brass({0.8, 64, 0.7f, 0.3f}),
                       // A drum hit and a cymbal swell under the last chord.
                       {{0.8,
                         {.wave = Wave::Sine,
                          .startHz = 110.0f,
                          .endHz = 50.0f,
                          .hold = 0.05f,
                          .env = {0.001f, 0.05f, 0.5f, 0.2f},
                          .gain = 0.6f}},
                        {0.8,
                         {.wave = Wave::Noise,
                          .hold = 0.1f,
                          .env = {0.002f, 0.1f, 0.6f, 0.8f},
                          .gain = 0.15f,
                          .filter = FilterMode::HighPass,
                          .filterHz = 6000.0f,
                          .seed = 801}}},
                   })});
}

// The rattle runs from 0.03 to 0.13 s, so the first bell at 0.09 rings out from under it. Deep 90
// Hz tremolo breaks the rattle's noise into fast separate knocks.
SoundClipData Purchase() {
    // The first bell sounds at 1760, 3520, 4857.6 and 9504 Hz. The ratios 2.76 and 5.4 are not
    // whole numbers, which makes it metallic rather than organ-like. The second strike is a fifth
    // higher, softer and shorter.
    return Render({.name = "purchase",
                   .peak = 0.7f,
                   .strokes = Join({
                       // "ka": the drawer's clack and rattle.
                       {{0.0,
                         {.wave = Wave::Noise,
                          .hold = 0.01f,
                          .env = {0.0005f, 0.01f, 0.4f, 0.03f},
                          .gain = 0.7f,
                          .filter = FilterMode::BandPass,
                          .filterHz = 2500.0f,
                          .filterQ = 2.0f,
                          .seed = 901}},
                        {0.03,
                         {.wave = Wave::Noise,
                          .hold = 0.05f,
                          .env = {0.001f, 0.02f, 0.5f, 0.05f},
                          .gain = 0.35f,
                          .tremoloHz = 90.0f,
                          .tremoloDepth = 0.9f,
                          .filter = FilterMode::BandPass,
                          .filterHz = 4000.0f,
                          .filterQ = 1.5f,
                          .seed = 902}}},
                       // "ching": the bell, struck twice.
                       Bell(0.09, 1760.0f, {{1.0f, 1.0f}, {2.0f, 0.5f}, {2.76f, 0.35f}, {5.4f, 0.2f}}, 0.5f, 0.9f),
                       Bell(0.16, 2637.0f, {{1.0f, 1.0f}, {2.76f, 0.3f}}, 0.3f, 0.6f),
                   })});
}

// Four chimes rise 60 ms apart, with fourteen quiet pings scattered over them. One list gathers
// both, so a single Render call levels them together.
SoundClipData Reward() {
    Strokes strokes;
    constexpr int kChime[] = {88, 92, 95, 100};  // E6 G#6 B6 E7
    for (std::size_t i = 0; i < std::size(kChime); ++i)
        strokes = Join({strokes, Bell(0.06 * static_cast<double>(i), Hz(kChime[i]),
                                      {{1.0f, 1.0f}, {2.0f, 0.3f}, {3.0f, 0.12f}}, 0.4f, 0.6f)});
    // Sparkles: short high pings at seeded random times and pitches.
    constexpr int kSparkle[] = {88, 91, 93, 95, 98, 100};
    // A fixed seed makes the pattern the same at each render. Draws are used in order, time first
    // and pitch second, so swapping them or adding one changes the sparkles that follow.
    NoiseGenerator random(1001);
    // Maps the generator's -1 to 1 onto 0 to 1.
    const auto unit = [&random] { return 0.5f * (random.Next() + 1.0f); };
    for (int i = 0; i < 14; ++i) {
        const double at = 0.05 + 0.8 * unit();
        // A draw of 0.5 gives 0.5 x 6 = 3 and so note 95. A draw of exactly 1 would give 6, one
        // past the end, which the min turns back into 5.
        const auto pick = std::min(std::size(kSparkle) - 1, static_cast<std::size_t>(unit() * std::size(kSparkle)));
        const float hz = Hz(kSparkle[pick]);
        strokes.push_back({at,
                           {.wave = Wave::Sine,
                            .startHz = hz,
                            .endHz = hz,
                            .hold = 0.01f,
                            .env = {0.001f, 0.0f, 1.0f, 0.08f},
                            .gain = 0.15f}});
    }
    return Render({.name = "reward", .peak = 0.7f, .strokes = strokes});
}

// The pop's pitch reaches 700 Hz after 50 ms, and the first chime starts just then, as if released
// by it. The second chime is a fifth higher and rings longer. Whole-number partials keep both
// sweet, unlike the purchase bell.
SoundClipData Select() {
    // A soft pop and a little rising two-note "ta-da" for trying something on.
    return Render({.name = "select",
                   .peak = 0.6f,
                   .strokes = Join({
                       {{0.0,
                         {.wave = Wave::Sine,
                          .startHz = 300.0f,
                          .endHz = 700.0f,
                          .sweepSeconds = 0.05f,
                          .hold = 0.03f,
                          .env = {0.001f, 0.03f, 0.4f, 0.05f},
                          .gain = 0.6f}}},
                       Bell(0.05, Hz(84), {{1.0f, 1.0f}, {2.0f, 0.25f}}, 0.35f, 0.25f),  // C6
                       Bell(0.13, Hz(91), {{1.0f, 1.0f}, {2.0f, 0.25f}}, 0.35f, 0.4f),   // G6
                   })});
}

// Noise and tone are both gone within 25 ms, so quick repeats stay separate clicks. The sine falls
// over 20 ms, mostly after its 5 ms hold, which gives the knock its drop.
SoundClipData WheelTick() {
    // The pointer's flap striking a peg: a short woody click.
    return Render({.name = "wheel_tick",
                   .peak = 0.5f,
                   .strokes = {
                       {0.0,
                        {.wave = Wave::Noise,
                         .hold = 0.004f,
                         .env = {0.0005f, 0.005f, 0.3f, 0.015f},
                         .gain = 0.8f,
                         .filter = FilterMode::BandPass,
                         .filterHz = 3200.0f,
                         .filterQ = 3.0f,
                         .seed = 1201}},
                       {0.0,
                        {.wave = Wave::Sine,
                         .startHz = 1400.0f,
                         .endHz = 900.0f,
                         .sweepSeconds = 0.02f,
                         .hold = 0.005f,
                         .env = {0.0005f, 0.01f, 0.3f, 0.02f},
                         .gain = 0.4f}},
                   }});
}

// The run places six notes 0.07 s apart, so the last starts at 0.35 s and releases until 0.48. The
// chord enters under that tail at 0.45. That time does not follow the array: an eighth run note
// would land at 0.49, after the chord.
SoundClipData WheelPrize() {
    // A rising run of coins into a held major chord.
    constexpr int kRun[] = {76, 80, 83, 88, 92, 95};  // E5 G#5 B5 E6 G#6 B6
    Strokes strokes;
    for (std::size_t i = 0; i < std::size(kRun); ++i) {
        const float hz = Hz(kRun[i]);
        strokes.push_back({0.07 * static_cast<double>(i),
                           {.wave = Wave::Square,
                            .startHz = hz,
                            .endHz = hz,
                            .hold = 0.05f,
                            .env = {0.002f, 0.05f, 0.4f, 0.08f},
                            .gain = 0.2f,
                            .filter = FilterMode::LowPass,
                            .filterHz = 4500.0f}});
    }
    // The reward chime's four notes, here struck together and held. Their gains add up, so a
    // further note would make the chord louder against the run.
    for (int midi : {88, 92, 95, 100}) {
        const float hz = Hz(midi);
        strokes.push_back({0.45,
                           {.wave = Wave::Triangle,
                            .startHz = hz,
                            .endHz = hz,
                            .hold = 0.5f,
                            .env = {0.01f, 0.1f, 0.6f, 0.4f},
                            .gain = 0.18f,
                            .vibratoHz = 6.0f,
                            .vibratoCents = 12.0f}});
    }
    return Render({.name = "wheel_prize",
                   .peak = 0.7f,
                   .strokes = Join({strokes, Bell(0.45, Hz(100), {{1.0f, 1.0f}, {2.76f, 0.3f}}, 0.3f, 0.9f)})});
}

// A one second engine loop from four steady layers: a deep rumble, a mid roar, a thin hiss and a
// 55 Hz drone. It is the one recipe here that sets loopSamples, so Render closes its ends. The
// tremolo rates of 12, 17 and 6 Hz and the 55 Hz saw fit whole cycles into one second, so the
// pulses meet at the seam; a rate such as 12.5 would arrive half a cycle out.
SoundClipData RocketLoop() {
    // Must stay longer than loopSamples, since the cross-fade takes its material from the surplus:
    // 1.1 s rendered less 1 s kept leaves 0.1 s.
    constexpr float kRendered = 1.1f;  // the extra tenth is cross-faded into the start
    // No attack, decay or release: the level is flat to the very end. A fade at either end would
    // be heard as a dip once per second.
    constexpr synth::Adsr kSteady{0.0f, 0.0f, 1.0f, 0.0f};
    return Render({.name = "rocket_loop",
                   .peak = 0.7f,
                   .strokes = {{0.0,
                                {.wave = Wave::Noise,
                                 .hold = kRendered,
                                 .env = kSteady,
                                 .gain = 1.0f,
                                 .tremoloHz = 12.0f,
                                 .tremoloDepth = 0.25f,
                                 .filter = FilterMode::LowPass,
                                 .filterHz = 220.0f,
                                 .filterQ = 0.9f,
                                 .seed = 1101}},
                               {0.0,
                                {.wave = Wave::Noise,
                                 .hold = kRendered,
                                 .env = kSteady,
                                 .gain = 0.35f,
                                 .tremoloHz = 17.0f,
                                 .tremoloDepth = 0.3f,
                                 .filter = FilterMode::BandPass,
                                 .filterHz = 900.0f,
                                 .filterQ = 0.8f,
                                 .seed = 1102}},
                               {0.0,
                                {.wave = Wave::Noise,
                                 .hold = kRendered,
                                 .env = kSteady,
                                 .gain = 0.08f,
                                 .filter = FilterMode::HighPass,
                                 .filterHz = 4000.0f,
                                 .seed = 1103}},
                               {0.0,
                                {.wave = Wave::Saw,
                                 .startHz = 55.0f,
                                 .endHz = 55.0f,
                                 .hold = kRendered,
                                 .env = kSteady,
                                 .gain = 0.3f,
                                 .tremoloHz = 6.0f,
                                 .tremoloDepth = 0.3f,
                                 .filter = FilterMode::LowPass,
                                 .filterHz = 300.0f}}},
                   .loopSamples = synth::kSampleRate});  // one second
}

}  // namespace rr::sounds
