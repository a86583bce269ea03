// The game's sound clips by name, registered by the content at start-up; a backend that makes
// sound uploads them all before the first frame.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rr {

struct SoundData {
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1
    bool loop = false;
};

namespace SoundLibrary {
// `make` builds the clip's data each time a backend asks for it (once, as it starts).
void Register(const std::string& name, std::function<SoundData()> make);
void ForEach(const std::function<void(const std::string& name, const SoundData& data)>& visit);
bool Has(const std::string& name);
}  // namespace SoundLibrary

}  // namespace rr
