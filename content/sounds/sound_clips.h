// The catalogue of every synthesized clip of the game, built once and looked up by name.
#pragma once

#include <string_view>
#include <vector>

#include "content/sounds/sound_clip_data.h"

namespace rr {

// Builds every clip afresh: around a tenth of a second of work at -O2.
std::vector<SoundClipData> BuildSoundClips();

// Every clip, built on the first call and kept for the rest of the run.
const std::vector<SoundClipData>& AllSoundClips();

// The clip of that name, or nullptr.
const SoundClipData* FindSoundClip(std::string_view name);

}  // namespace rr
