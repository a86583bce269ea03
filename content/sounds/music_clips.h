// The game's two music loops, each eight bars that repeat seamlessly.
#pragma once

#include "content/sounds/sound_clip_data.h"

namespace rr::sounds {

SoundClipData MusicMenu();  // "music_menu": a relaxed, cheerful farmyard tune (126 BPM, ~15 s)
SoundClipData MusicGame();  // "music_game": a faster, driving tune for the run (150 BPM, ~13 s)

}  // namespace rr::sounds
