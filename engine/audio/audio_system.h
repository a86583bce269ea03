// Keeps the mixer's parameters, forwards plays to the backend's output, and records every play
// with its clip and frame so tests can assert on what the player heard.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../engine_only.h"
#include "engine/audio/audio_output.h"

namespace rr {

struct AudioEvent {
    enum class Kind { Play, OneShot, Stop, Pause, Resume };
    Kind kind;
    std::string clip;
    std::string source;  // the source object's name
    int64_t frame;
};

class AudioSystem {
public:
    // `frameCount` is the engine's frame counter: each recorded event carries its frame.
    explicit AudioSystem(const int64_t& frameCount) : frameCount_(frameCount) {}
    void SetOutput(AudioOutput* out);
    AudioOutput* output() const { return output_; }

    void Record(AudioEvent::Kind kind, const std::string& clip, const std::string& source);
    const std::vector<AudioEvent>& events() const { return events_; }
    int CountOf(const std::string& clip, AudioEvent::Kind kind) const;
    void ClearEvents() { events_.clear(); }

    bool SetMixerDecibels(const std::string& parameter, float decibels);
    bool GetMixerDecibels(const std::string& parameter, float* decibels) const;

    void EndFrame();
    // Off where nobody reads the record (the desktop game, the simulator), so a long session does not grow it.
    bool recordEvents = true;

private:
    const int64_t& frameCount_;
    AudioOutput* output_ = nullptr;
    std::vector<AudioEvent> events_;
    std::map<std::string, float> mixer_{{"MMAudioMaster", 0.0f}, {"GameAudioMaster", 0.0f}};
};

}  // namespace rr
