/*
 * Fills OpenAlAudio with the sound library's clips once the device is open, then forwards calls
 * with the mixer group turned into an index. A clip that fails to upload does not make Open fail.
 */
#include "engine/backends/openal/openal_output.h"

#include "platform/assets/sound_library.h"

namespace rr {

bool OpenAlOutput::Open() {
    if (!audio_.Open()) return false;
    SoundLibrary::ForEach(
        [&](const std::string& name, const SoundData& data) { audio_.Upload(name, data.sampleRate, data.samples); });
    return true;
}

int OpenAlOutput::Play(const std::string& clip, float volume, bool loop, MixerGroup group) {
    return audio_.Play(clip, volume, loop, GroupIndex(group));
}

void OpenAlOutput::SetGroupDecibels(MixerGroup group, float decibels) {
    audio_.SetGroupDecibels(GroupIndex(group), decibels);
}

}  // namespace rr
