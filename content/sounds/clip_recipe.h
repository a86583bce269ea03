// A sound effect as data: the tones it is made of, each with the time it starts, and how the
// clip is finished. A voice (a chicken, the cook, a growl) is a second list of tones shaped by
// the resonances of a vocal tract before the plain tones are added over it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "content/sounds/sound_clip_data.h"
#include "content/sounds/synth.h"

namespace rr::sounds {

struct Stroke {
    double at = 0;  // seconds into the clip
    synth::Tone tone;
};
using Strokes = std::vector<Stroke>;

struct ClipRecipe {
    std::string name;  // as the game looks it up
    float peak = 0.7f;
    Strokes voice;                         // through the formants first, when any
    std::vector<synth::Formant> formants;  // the vocal tract
    float dry = 0;                         // how much of the unshaped voice is kept
    FilterMode voiceFilter = FilterMode::None;
    float voiceFilterHz = 0;
    Strokes strokes;              // added as they are, in order, over the voice
    std::size_t loopSamples = 0;  // > 0: a seamless loop this long (rendered a little longer)
};

SoundClipData Render(const ClipRecipe& recipe);

// The strokes of a struck bell or chime: sine partials (ratio to `hz`, level), each fading at
// its own pace.
Strokes Bell(double at, float hz, std::initializer_list<std::pair<float, float>> partials, float gain, float decay);

// The strokes of each part one after another, for recipes built of phrases.
Strokes Join(std::initializer_list<Strokes> parts);

}  // namespace rr::sounds
