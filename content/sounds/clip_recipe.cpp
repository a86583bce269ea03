/*
 * Turns a recipe of timed tones into a finished sound clip. Render builds the voice first, shapes
 * and filters it, lays the plain strokes over the result, and closes the loop if one is asked for.
 * Bell and Join build stroke lists for recipes to use.
 */
#include "content/sounds/clip_recipe.h"

namespace rr::sounds {

SoundClipData Render(const ClipRecipe& recipe) {
    std::vector<float> out;
    if (!recipe.voice.empty()) {
        std::vector<float> voice;
        for (const Stroke& s : recipe.voice) synth::AddTone(voice, s.at, s.tone);
        out = synth::ApplyFormants(voice, recipe.formants);
        synth::Mix(out, voice, 0.0, recipe.dry);
        // Runs before the plain strokes are added, so it dulls only the voice.
        if (recipe.voiceFilter != FilterMode::None)
            synth::ApplyFilter(out, recipe.voiceFilter, recipe.voiceFilterHz, 0.707f);
    }
    for (const Stroke& s : recipe.strokes) synth::AddTone(out, s.at, s.tone);
    if (recipe.loopSamples > 0) {
        // The ends must join before the start point is moved, since rotation carries the seam
        // inside the clip.
        synth::CrossfadeLoop(out, recipe.loopSamples);
        synth::RotateToZeroCrossing(out);
    }
    return synth::Finish(recipe.name, std::move(out), recipe.loopSamples > 0, recipe.peak);
}

Strokes Bell(double at, float hz, std::initializer_list<std::pair<float, float>> partials, float gain, float decay) {
    Strokes strokes;
    // With a decay of 0.9, the first three partials release over 0.9, 0.63 and 0.441 seconds.
    float scale = 1.0f;
    for (const auto& [ratio, level] : partials) {
        strokes.push_back({at,
                           {.wave = synth::Wave::Sine,
                            .startHz = hz * ratio,
                            .endHz = hz * ratio,
                            .hold = 0.004f,
                            .env = {0.001f, 0.0f, 1.0f, decay * scale},
                            .gain = gain * level}});
        scale *= 0.7f;  // higher partials die sooner, as on a real bell
    }
    return strokes;
}

Strokes Join(std::initializer_list<Strokes> parts) {
    Strokes all;
    for (const Strokes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace rr::sounds
