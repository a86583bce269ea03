// Audio sources and the mixer. Clips are named sounds of the content; the desktop backend plays
// them, and every backend records what played so tests can assert on sounds.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine_object.h"

namespace rr {

// A mixer group: its master volume is an exposed decibel parameter.
enum class MixerGroup { Menu, Game };

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    MixerGroup group = MixerGroup::Game;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const { return playing_ && !paused_; }
    // Plays `oneShotClip` once, mixed with whatever the source plays; never cut off by it.
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);
    void SetVolume(float v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    int voice_ = -1;
};

namespace AudioMixer {
// "MMAudioMaster" (menu group) and "GameAudioMaster" (game group), in decibels; -80 is silent.
bool SetFloat(const std::string& parameter, float decibels);
bool GetFloat(const std::string& parameter, float* decibels);
}  // namespace AudioMixer

}  // namespace rr
