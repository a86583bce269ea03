// One synthesized sound clip: its name and the mono float PCM in [-1, 1] that an audio backend
// plays.
#pragma once

#include <string>

#include "platform/assets/sound_library.h"

namespace rr {

struct SoundClipData : SoundData {
    std::string name;
};

}  // namespace rr
