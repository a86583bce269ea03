// One synthesized sound clip: mono float PCM in [-1, 1], ready to hand to an audio backend.
#pragma once

#include <string>
#include <vector>

namespace rr {

struct SoundClipData {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    bool loop = false;  // a loop's last sample runs smoothly into its first
};

}  // namespace rr
