// Plays the engine's audio through OpenAL: uploads every clip of the sound library and maps
// the engine's voices and mixer groups onto OpenAlAudio.
#pragma once

#include "../../engine_only.h"
#include "engine/audio/audio_output.h"
#include "engine/backends/openal/openal_audio.h"

namespace rr {

class OpenAlOutput : public AudioOutput {
public:
    // False when there is no sound device: the game then runs silent.
    bool Open();

    int Play(const std::string& clip, float volume, bool loop, MixerGroup group) override;
    void Stop(int voice) override { audio_.Stop(voice); }
    void Pause(int voice) override { audio_.Pause(voice); }
    void Resume(int voice) override { audio_.Resume(voice); }
    void SetVolume(int voice, float volume) override { audio_.SetVolume(voice, volume); }
    void SetGroupDecibels(MixerGroup group, float decibels) override;
    void Update() override { audio_.Update(); }

private:
    static int GroupIndex(MixerGroup g) {
        return g == MixerGroup::Menu ? OpenAlAudio::kMenuGroup : OpenAlAudio::kGameGroup;
    }
    OpenAlAudio audio_;
};

}  // namespace rr
