// The desktop audio output: clips uploaded once as OpenAL buffers, played on a pool of OpenAL
// sources ("voices") that overlap freely, each routed to a mixer group with its own decibel gain.
// Without an audio device Open() fails and every other call is a harmless no-op, so the game
// simply runs silent. openal_audio.cpp is the only file of the game that includes OpenAL headers.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "../../engine_only.h"

namespace rr {

class OpenAlAudio {
public:
    static constexpr int kMenuGroup = 0;  // mixer "MMAudioMaster"
    static constexpr int kGameGroup = 1;  // mixer "GameAudioMaster"
    static constexpr int kGroupCount = 2;
    static constexpr int kNoVoice = 0;                // what Play returns when nothing plays
    static constexpr int kMaxVoices = 32;             // sources in the pool
    static constexpr float kSilentDecibels = -80.0f;  // at or below: gain 0
    static constexpr float kMaxDecibels = 20.0f;

    OpenAlAudio();
    ~OpenAlAudio();
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    // Opens the default output device and makes its context current (one instance per process).
    // False (logged once) when there is no device; true when already open.
    bool Open();
    // Stops every voice and releases the device; Open may be called again afterwards.
    void Close();
    bool IsOpen() const;

    // Converts mono float PCM in [-1, 1] to 16-bit and stores it under `name`, replacing (and
    // stopping the voices of) an earlier clip of that name. False when not open or the data is
    // unusable (empty, sample rate not positive).
    bool Upload(const std::string& name, int sampleRate, std::span<const float> samples);
    bool HasClip(const std::string& name) const;

    // Starts `clip` at `volume` (0..1) in mixer `group` and returns its voice id (> 0), or
    // kNoVoice when not open or the clip is unknown (logged once per name). A free or finished
    // source is reused; when all are busy the oldest one-shot is cut off; loops are never cut.
    // An unknown group plays at the voice's own volume (logged once).
    int Play(const std::string& clip, float volume, bool loop, int group);
    // These ignore ids that are unknown, finished or stopped.
    void Stop(int voice);
    void Pause(int voice);
    void Resume(int voice);
    void SetVolume(int voice, float volume);
    // True while the voice is sounding: not paused, stopped or finished.
    bool IsPlaying(int voice) const;
    // The gain the voice's source plays at now (volume x group gain), 0 for no such voice.
    float Gain(int voice) const;

    // Sets a group's gain to 10^(dB/20) (clamped to [-80, 20] dB; -80 dB is silence) and applies
    // it to every voice of the group now and later. Kept even while closed.
    void SetGroupDecibels(int group, float decibels);
    float GroupDecibels(int group) const;  // 0 for an unknown group

    // Once per frame: frees the sources of voices that have finished.
    void Update();

private:
    struct Device;  // the OpenAL device and context, the clips' buffers and the voices' sources

    static bool KnownGroup(int group) { return group >= 0 && group < kGroupCount; }
    float GroupGain(int group) const;

    std::unique_ptr<Device> device_;
    std::array<float, kGroupCount> groupDecibels_{};
    int nextId_ = 1;  // kept across Close and Open, so old ids never name new voices
};

}  // namespace rr
