// Every effect is a few layered tones: a pitched body for character, filtered noise for texture,
// and for the voices (chicken, cook, roars) a formant bank that makes a buzzy saw sound vocal.
#include "content/sounds/effect_clips.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "content/sounds/noise_generator.h"
#include "content/sounds/synth.h"

namespace rr::sounds {

using synth::AddTone;
using synth::Finish;
using synth::MidiHz;
using synth::Mix;
using synth::Tone;
using synth::Wave;

namespace {

float Hz(int midi) { return static_cast<float>(MidiHz(midi)); }

// A struck bell or chime: sine partials, each fading at its own pace.
void Bell(std::vector<float>& out, double at, float hz, std::initializer_list<std::pair<float, float>> partials,
          float gain, float decay) {
    float scale = 1.0f;
    for (const auto& [ratio, level] : partials) {
        AddTone(out, at,
                {.wave = Wave::Sine,
                 .startHz = hz * ratio,
                 .endHz = hz * ratio,
                 .hold = 0.004f,
                 .env = {0.001f, 0.0f, 1.0f, decay * scale},
                 .gain = gain * level});
        scale *= 0.7f;  // higher partials die sooner, as on a real bell
    }
}

}  // namespace

SoundClipData Coin() {
    std::vector<float> out;
    const auto ding = [&out](double at, int midi, float hold, float release) {
        const float hz = Hz(midi);
        AddTone(out, at,
                {.wave = Wave::Square,
                 .startHz = hz,
                 .endHz = hz,
                 .hold = hold,
                 .env = {0.002f, 0.08f, 0.35f, release},
                 .gain = 0.3f,
                 .filter = FilterMode::LowPass,
                 .filterHz = 5000.0f});
        AddTone(out, at,
                {.wave = Wave::Sine,
                 .startHz = hz,
                 .endHz = hz,
                 .hold = hold,
                 .env = {0.002f, 0.1f, 0.5f, release},
                 .gain = 0.6f});
    };
    ding(0.0, 83, 0.06f, 0.04f);  // B5
    ding(0.075, 88, 0.1f, 0.3f);  // E6
    return Finish("coin", std::move(out), false, 0.7f);
}

SoundClipData Hit() {
    std::vector<float> out;
    // The thud: a fast-falling low sine with a knock on top.
    AddTone(out, 0.0,
            {.wave = Wave::Sine,
             .startHz = 150.0f,
             .endHz = 45.0f,
             .sweepSeconds = 0.12f,
             .hold = 0.05f,
             .env = {0.001f, 0.08f, 0.4f, 0.18f},
             .gain = 1.0f});
    AddTone(out, 0.0,
            {.wave = Wave::Triangle,
             .startHz = 320.0f,
             .endHz = 90.0f,
             .hold = 0.02f,
             .env = {0.001f, 0.02f, 0.3f, 0.04f},
             .gain = 0.4f});
    // The crunch: gritty noise, chopped by a fast tremolo, darkening as it fades.
    AddTone(out, 0.0,
            {.wave = Wave::Noise,
             .hold = 0.03f,
             .env = {0.001f, 0.04f, 0.3f, 0.1f},
             .gain = 0.7f,
             .tremoloHz = 70.0f,
             .tremoloDepth = 0.8f,
             .filter = FilterMode::LowPass,
             .filterHz = 3000.0f,
             .filterEndHz = 600.0f,
             .seed = 101});
    AddTone(out, 0.01,
            {.wave = Wave::Noise,
             .hold = 0.02f,
             .env = {0.001f, 0.02f, 0.4f, 0.06f},
             .gain = 0.5f,
             .filter = FilterMode::BandPass,
             .filterHz = 3500.0f,
             .filterQ = 2.0f,
             .seed = 102});
    return Finish("hit", std::move(out), false, 0.85f);
}

SoundClipData Jump() {
    std::vector<float> out;
    // A springy wobble (vibrato) on a quick upward glide.
    const Tone boing{.wave = Wave::Square,
                     .startHz = 220.0f,
                     .endHz = 660.0f,
                     .sweepSeconds = 0.18f,
                     .hold = 0.16f,
                     .env = {0.004f, 0.05f, 0.8f, 0.14f},
                     .gain = 0.45f,
                     .duty = 0.3f,
                     .vibratoHz = 16.0f,
                     .vibratoCents = 90.0f,
                     .filter = FilterMode::LowPass,
                     .filterHz = 2600.0f,
                     .filterQ = 1.0f};
    AddTone(out, 0.0, boing);
    Tone body = boing;
    body.wave = Wave::Sine;
    body.gain = 0.5f;
    body.filter = FilterMode::None;
    AddTone(out, 0.0, body);
    return Finish("jump", std::move(out), false, 0.65f);
}

SoundClipData Slide() {
    std::vector<float> out;
    AddTone(out, 0.0,
            {.wave = Wave::Noise,
             .hold = 0.25f,
             .env = {0.06f, 0.1f, 0.8f, 0.2f},
             .gain = 1.0f,
             .filter = FilterMode::BandPass,
             .filterHz = 600.0f,
             .filterEndHz = 2800.0f,
             .filterQ = 1.2f,
             .seed = 201});
    AddTone(out, 0.0,
            {.wave = Wave::Noise,
             .hold = 0.2f,
             .env = {0.03f, 0.1f, 0.6f, 0.15f},
             .gain = 0.4f,
             .filter = FilterMode::LowPass,
             .filterHz = 800.0f,
             .seed = 202});
    return Finish("slide", std::move(out), false, 0.6f);
}

SoundClipData LaneChange() {
    std::vector<float> out;
    AddTone(out, 0.0,
            {.wave = Wave::Noise,
             .hold = 0.06f,
             .env = {0.02f, 0.03f, 0.7f, 0.08f},
             .gain = 1.0f,
             .filter = FilterMode::BandPass,
             .filterHz = 1200.0f,
             .filterEndHz = 4500.0f,
             .filterQ = 1.5f,
             .seed = 301});
    AddTone(out, 0.0,
            {.wave = Wave::Sine,
             .startHz = 600.0f,
             .endHz = 1100.0f,
             .hold = 0.04f,
             .env = {0.003f, 0.03f, 0.5f, 0.05f},
             .gain = 0.3f});
    return Finish("lane_change", std::move(out), false, 0.5f);
}

SoundClipData Ouch() {
    std::vector<float> voice;
    // "b'": a short low cluck.
    AddTone(voice, 0.0,
            {.wave = Wave::Saw,
             .startHz = 520.0f,
             .endHz = 620.0f,
             .hold = 0.05f,
             .env = {0.003f, 0.02f, 0.8f, 0.03f},
             .gain = 0.6f});
    // "GAWK": a sharp rise, then a falling, raspy squawk.
    AddTone(voice, 0.1,
            {.wave = Wave::Saw,
             .startHz = 700.0f,
             .endHz = 560.0f,
             .peakHz = 1250.0f,
             .peakAt = 0.2f,
             .hold = 0.24f,
             .env = {0.01f, 0.05f, 0.85f, 0.04f},
             .gain = 1.0f,
             .vibratoHz = 38.0f,
             .vibratoCents = 45.0f});
    AddTone(voice, 0.1,
            {.wave = Wave::Noise,
             .hold = 0.22f,
             .env = {0.01f, 0.05f, 0.6f, 0.04f},
             .gain = 0.25f,
             .filter = FilterMode::BandPass,
             .filterHz = 1800.0f,
             .filterQ = 1.5f,
             .seed = 401});
    std::vector<float> out =
        synth::ApplyFormants(voice, {{800.0f, 5.0f, 1.0f}, {1600.0f, 6.0f, 0.7f}, {2900.0f, 8.0f, 0.35f}});
    Mix(out, voice, 0.0, 0.15f);
    // "k": the beak snapping shut.
    AddTone(out, 0.37,
            {.wave = Wave::Noise,
             .hold = 0.005f,
             .env = {0.001f, 0.005f, 0.5f, 0.02f},
             .gain = 0.5f,
             .filter = FilterMode::HighPass,
             .filterHz = 2500.0f,
             .seed = 402});
    return Finish("ouch", std::move(out), false, 0.8f);
}

SoundClipData CookLaugh() {
    struct Syllable {
        double at;
        float hz;
        float hold;
    };
    // Each "ho" a little lower than the last, the final one held.
    constexpr Syllable kSyllables[] = {{0.0, 150.0f, 0.14f}, {0.3, 140.0f, 0.14f}, {0.6, 128.0f, 0.3f}};
    std::vector<float> voice;
    uint32_t seed = 501;
    for (const Syllable& s : kSyllables) {
        // "h": breath through the mouth.
        AddTone(voice, s.at,
                {.wave = Wave::Noise,
                 .hold = 0.04f,
                 .env = {0.01f, 0.02f, 0.6f, 0.04f},
                 .gain = 0.35f,
                 .filter = FilterMode::BandPass,
                 .filterHz = 1100.0f,
                 .filterQ = 0.8f,
                 .seed = seed++});
        // "o": the voice, sagging in pitch as laughs do.
        AddTone(voice, s.at + 0.035,
                {.wave = Wave::Saw,
                 .startHz = s.hz * 1.06f,
                 .endHz = s.hz * 0.88f,
                 .hold = s.hold,
                 .env = {0.02f, 0.05f, 0.85f, 0.1f},
                 .gain = 1.0f,
                 .vibratoHz = 5.5f,
                 .vibratoCents = 20.0f});
    }
    // The formants of a round "o".
    std::vector<float> out =
        synth::ApplyFormants(voice, {{420.0f, 5.0f, 1.0f}, {780.0f, 6.0f, 0.6f}, {2500.0f, 8.0f, 0.12f}});
    Mix(out, voice, 0.0, 0.05f);
    synth::ApplyFilter(out, FilterMode::LowPass, 3500.0f, 0.707f);  // a warm, deep voice: no fizz
    return Finish("cook_laugh", std::move(out), false, 0.85f);
}

SoundClipData Roar(int variant) {
    struct Growl {
        float startHz, peakHz, endHz;
        float seconds;
        float roughHz;  // how fast the growl rattles
        float noise;
    };
    constexpr Growl kGrowls[] = {
        {115.0f, 160.0f, 95.0f, 0.5f, 28.0f, 0.35f},
        {85.0f, 120.0f, 70.0f, 0.72f, 22.0f, 0.45f},
        {150.0f, 210.0f, 125.0f, 0.4f, 36.0f, 0.3f},  // a high snarl
        {62.0f, 88.0f, 50.0f, 0.9f, 18.0f, 0.55f},    // the deepest, longest growl
    };
    const int v = std::clamp(variant, 1, 4);
    const Growl& g = kGrowls[v - 1];
    const float hold = g.seconds - 0.12f;
    std::vector<float> voice;
    AddTone(voice, 0.0,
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
             .tremoloDepth = 0.55f});
    AddTone(voice, 0.0,
            {.wave = Wave::Square,
             .startHz = g.startHz / 2,
             .endHz = g.endHz / 2,
             .peakHz = g.peakHz / 2,
             .peakAt = 0.3f,
             .hold = hold,
             .env = {0.04f, 0.1f, 0.85f, 0.12f},
             .gain = 0.4f,
             .tremoloHz = g.roughHz,
             .tremoloDepth = 0.55f});
    AddTone(voice, 0.0,
            {.wave = Wave::Noise,
             .hold = hold,
             .env = {0.03f, 0.1f, 0.8f, 0.12f},
             .gain = g.noise,
             .tremoloHz = g.roughHz * 1.3f,
             .tremoloDepth = 0.7f,
             .filter = FilterMode::LowPass,
             .filterHz = 900.0f,
             .seed = static_cast<uint32_t>(600 + v)});
    // An open "aa", with some of the dry signal kept for the low body.
    std::vector<float> out =
        synth::ApplyFormants(voice, {{650.0f, 4.0f, 1.0f}, {1100.0f, 5.0f, 0.6f}, {2400.0f, 6.0f, 0.2f}});
    Mix(out, voice, 0.0, 0.25f);
    synth::ApplyFilter(out, FilterMode::LowPass, 4000.0f, 0.707f);
    return Finish("roar_" + std::to_string(v), std::move(out), false, 0.85f);
}

SoundClipData Score() {
    constexpr int kArpeggio[] = {60, 64, 67, 72, 76, 79, 84, 88};  // C major, rising two octaves
    constexpr double kTick = 0.065;
    std::vector<float> out;
    uint32_t seed = 701;
    for (std::size_t i = 0; i < std::size(kArpeggio); ++i) {
        const bool last = i + 1 == std::size(kArpeggio);
        const float hz = Hz(kArpeggio[i]);
        const double at = static_cast<double>(i) * kTick;
        AddTone(out, at,
                {.wave = Wave::Square,
                 .startHz = hz,
                 .endHz = hz,
                 .hold = last ? 0.1f : 0.02f,
                 .env = {0.001f, 0.02f, 0.4f, last ? 0.25f : 0.05f},
                 .gain = 0.4f,
                 .duty = 0.25f,
                 .filter = FilterMode::LowPass,
                 .filterHz = 4000.0f});
        AddTone(out, at,
                {.wave = Wave::Noise,
                 .hold = 0.004f,
                 .env = {0.0005f, 0.003f, 0.3f, 0.01f},
                 .gain = 0.3f,
                 .filter = FilterMode::HighPass,
                 .filterHz = 5000.0f,
                 .seed = seed++});
    }
    return Finish("score", std::move(out), false, 0.6f);
}

SoundClipData NewRecord() {
    std::vector<float> out;
    // A brassy saw whose filter opens as the note sounds.
    const auto brass = [&out](double at, int midi, float hold, float gain) {
        const float hz = Hz(midi);
        AddTone(out, at,
                {.wave = Wave::Saw,
                 .startHz = hz,
                 .endHz = hz,
                 .hold = hold,
                 .env = {0.02f, 0.08f, 0.75f, 0.12f},
                 .gain = gain,
                 .vibratoHz = 5.0f,
                 .vibratoCents = hold > 0.3f ? 15.0f : 0.0f,
                 .filter = FilterMode::LowPass,
                 .filterHz = 1200.0f,
                 .filterEndHz = 2600.0f});
    };
    brass(0.0, 67, 0.07f, 0.5f);   // G4
    brass(0.13, 72, 0.07f, 0.5f);  // C5
    brass(0.26, 76, 0.07f, 0.5f);  // E5
    brass(0.39, 79, 0.2f, 0.55f);  // G5
    brass(0.66, 76, 0.08f, 0.5f);  // E5
    brass(0.8, 79, 0.7f, 0.55f);   // G5, held over a C major chord
    brass(0.8, 72, 0.7f, 0.3f);
    brass(0.8, 64, 0.7f, 0.3f);
    // A drum hit and a cymbal swell under the last chord.
    AddTone(out, 0.8,
            {.wave = Wave::Sine,
             .startHz = 110.0f,
             .endHz = 50.0f,
             .hold = 0.05f,
             .env = {0.001f, 0.05f, 0.5f, 0.2f},
             .gain = 0.6f});
    AddTone(out, 0.8,
            {.wave = Wave::Noise,
             .hold = 0.1f,
             .env = {0.002f, 0.1f, 0.6f, 0.8f},
             .gain = 0.15f,
             .filter = FilterMode::HighPass,
             .filterHz = 6000.0f,
             .seed = 801});
    return Finish("new_record", std::move(out), false, 0.75f);
}

SoundClipData Purchase() {
    std::vector<float> out;
    // "ka": the drawer's clack and rattle.
    AddTone(out, 0.0,
            {.wave = Wave::Noise,
             .hold = 0.01f,
             .env = {0.0005f, 0.01f, 0.4f, 0.03f},
             .gain = 0.7f,
             .filter = FilterMode::BandPass,
             .filterHz = 2500.0f,
             .filterQ = 2.0f,
             .seed = 901});
    AddTone(out, 0.03,
            {.wave = Wave::Noise,
             .hold = 0.05f,
             .env = {0.001f, 0.02f, 0.5f, 0.05f},
             .gain = 0.35f,
             .tremoloHz = 90.0f,
             .tremoloDepth = 0.9f,
             .filter = FilterMode::BandPass,
             .filterHz = 4000.0f,
             .filterQ = 1.5f,
             .seed = 902});
    // "ching": the bell, struck twice.
    Bell(out, 0.09, 1760.0f, {{1.0f, 1.0f}, {2.0f, 0.5f}, {2.76f, 0.35f}, {5.4f, 0.2f}}, 0.5f, 0.9f);
    Bell(out, 0.16, 2637.0f, {{1.0f, 1.0f}, {2.76f, 0.3f}}, 0.3f, 0.6f);
    return Finish("purchase", std::move(out), false, 0.7f);
}

SoundClipData Reward() {
    std::vector<float> out;
    constexpr int kChime[] = {88, 92, 95, 100};  // E6 G#6 B6 E7
    for (std::size_t i = 0; i < std::size(kChime); ++i) {
        Bell(out, 0.06 * static_cast<double>(i), Hz(kChime[i]), {{1.0f, 1.0f}, {2.0f, 0.3f}, {3.0f, 0.12f}}, 0.4f,
             0.6f);
    }
    // Sparkles: short high pings at seeded random times and pitches.
    constexpr int kSparkle[] = {88, 91, 93, 95, 98, 100};
    NoiseGenerator random(1001);
    const auto unit = [&random] { return 0.5f * (random.Next() + 1.0f); };
    for (int i = 0; i < 14; ++i) {
        const double at = 0.05 + 0.8 * unit();
        const auto pick = std::min(std::size(kSparkle) - 1, static_cast<std::size_t>(unit() * std::size(kSparkle)));
        const float hz = Hz(kSparkle[pick]);
        AddTone(out, at,
                {.wave = Wave::Sine,
                 .startHz = hz,
                 .endHz = hz,
                 .hold = 0.01f,
                 .env = {0.001f, 0.0f, 1.0f, 0.08f},
                 .gain = 0.15f});
    }
    return Finish("reward", std::move(out), false, 0.7f);
}

SoundClipData Select() {
    std::vector<float> out;
    // A soft pop and a little rising two-note "ta-da" for trying something on.
    AddTone(out, 0.0,
            {.wave = Wave::Sine,
             .startHz = 300.0f,
             .endHz = 700.0f,
             .sweepSeconds = 0.05f,
             .hold = 0.03f,
             .env = {0.001f, 0.03f, 0.4f, 0.05f},
             .gain = 0.6f});
    Bell(out, 0.05, Hz(84), {{1.0f, 1.0f}, {2.0f, 0.25f}}, 0.35f, 0.25f);  // C6
    Bell(out, 0.13, Hz(91), {{1.0f, 1.0f}, {2.0f, 0.25f}}, 0.35f, 0.4f);   // G6
    return Finish("select", std::move(out), false, 0.6f);
}

SoundClipData WheelTick() {
    std::vector<float> out;
    // The pointer's flap striking a peg: a short woody click.
    AddTone(out, 0.0,
            {.wave = Wave::Noise,
             .hold = 0.004f,
             .env = {0.0005f, 0.005f, 0.3f, 0.015f},
             .gain = 0.8f,
             .filter = FilterMode::BandPass,
             .filterHz = 3200.0f,
             .filterQ = 3.0f,
             .seed = 1201});
    AddTone(out, 0.0,
            {.wave = Wave::Sine,
             .startHz = 1400.0f,
             .endHz = 900.0f,
             .sweepSeconds = 0.02f,
             .hold = 0.005f,
             .env = {0.0005f, 0.01f, 0.3f, 0.02f},
             .gain = 0.4f});
    return Finish("wheel_tick", std::move(out), false, 0.5f);
}

SoundClipData WheelPrize() {
    std::vector<float> out;
    // A rising run of coins into a held major chord.
    constexpr int kRun[] = {76, 80, 83, 88, 92, 95};  // E5 G#5 B5 E6 G#6 B6
    for (std::size_t i = 0; i < std::size(kRun); ++i) {
        const float hz = Hz(kRun[i]);
        AddTone(out, 0.07 * static_cast<double>(i),
                {.wave = Wave::Square,
                 .startHz = hz,
                 .endHz = hz,
                 .hold = 0.05f,
                 .env = {0.002f, 0.05f, 0.4f, 0.08f},
                 .gain = 0.2f,
                 .filter = FilterMode::LowPass,
                 .filterHz = 4500.0f});
    }
    for (int midi : {88, 92, 95, 100}) {
        const float hz = Hz(midi);
        AddTone(out, 0.45,
                {.wave = Wave::Triangle,
                 .startHz = hz,
                 .endHz = hz,
                 .hold = 0.5f,
                 .env = {0.01f, 0.1f, 0.6f, 0.4f},
                 .gain = 0.18f,
                 .vibratoHz = 6.0f,
                 .vibratoCents = 12.0f});
    }
    Bell(out, 0.45, Hz(100), {{1.0f, 1.0f}, {2.76f, 0.3f}}, 0.3f, 0.9f);
    return Finish("wheel_prize", std::move(out), false, 0.7f);
}

SoundClipData RocketLoop() {
    constexpr std::size_t kLength = synth::kSampleRate;  // one second
    constexpr float kRendered = 1.1f;                    // the extra tenth is cross-faded into the start
    const synth::Adsr steady{0.0f, 0.0f, 1.0f, 0.0f};
    std::vector<float> out;
    AddTone(out, 0.0,
            {.wave = Wave::Noise,
             .hold = kRendered,
             .env = steady,
             .gain = 1.0f,
             .tremoloHz = 12.0f,
             .tremoloDepth = 0.25f,
             .filter = FilterMode::LowPass,
             .filterHz = 220.0f,
             .filterQ = 0.9f,
             .seed = 1101});
    AddTone(out, 0.0,
            {.wave = Wave::Noise,
             .hold = kRendered,
             .env = steady,
             .gain = 0.35f,
             .tremoloHz = 17.0f,
             .tremoloDepth = 0.3f,
             .filter = FilterMode::BandPass,
             .filterHz = 900.0f,
             .filterQ = 0.8f,
             .seed = 1102});
    AddTone(out, 0.0,
            {.wave = Wave::Noise,
             .hold = kRendered,
             .env = steady,
             .gain = 0.08f,
             .filter = FilterMode::HighPass,
             .filterHz = 4000.0f,
             .seed = 1103});
    AddTone(out, 0.0,
            {.wave = Wave::Saw,
             .startHz = 55.0f,
             .endHz = 55.0f,
             .hold = kRendered,
             .env = steady,
             .gain = 0.3f,
             .tremoloHz = 6.0f,
             .tremoloDepth = 0.3f,
             .filter = FilterMode::LowPass,
             .filterHz = 300.0f});
    synth::CrossfadeLoop(out, kLength);
    synth::RotateToZeroCrossing(out);
    return Finish("rocket_loop", std::move(out), true, 0.7f);
}

}  // namespace rr::sounds
