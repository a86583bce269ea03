// What a backend that makes sound offers the engine. Headless has none: the game runs silent
// and the audio system only records.
#pragma once

#include <string>

#include "../engine_only.h"
#include "platform/engine_audio.h"

namespace rr {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual int Play(const std::string& clip, float volume, bool loop, MixerGroup group) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetGroupDecibels(MixerGroup group, float decibels) = 0;
    virtual void Update() = 0;
};

}  // namespace rr
