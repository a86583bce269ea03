/*
 * Plays a clip on a voice of the engine's audio output and records each play, pause, resume and
 * stop with the audio system. The flags and records are kept even without an output, so game code
 * sees the same state with or without sound. A voice_ below zero means there is no voice to
 * control.
 */
#include <algorithm>

#include "engine/core/engine.h"
#include "platform/engine_audio.h"

namespace rr {

namespace {
AudioSystem& Sys() { return Engine::Get().audio; }
}  // namespace

void AudioSource::Play() {
    AudioOutput* out = Sys().output();
    // Stopped before voice_ is overwritten, or a looping voice could no longer be reached.
    if (out && voice_ >= 0) out->Stop(voice_);
    voice_ = out ? out->Play(clip, volume, loop, group) : -1;
    playing_ = true;
    paused_ = false;
    Sys().Record(AudioEvent::Kind::Play, clip, gameObject().name());
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (AudioOutput* out = Sys().output(); out && voice_ >= 0) out->Pause(voice_);
    Sys().Record(AudioEvent::Kind::Pause, clip, gameObject().name());
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioOutput* out = Sys().output(); out && voice_ >= 0) out->Resume(voice_);
    Sys().Record(AudioEvent::Kind::Resume, clip, gameObject().name());
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    paused_ = false;
    if (AudioOutput* out = Sys().output(); out && voice_ >= 0) out->Stop(voice_);
    voice_ = -1;
    Sys().Record(AudioEvent::Kind::Stop, clip, gameObject().name());
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (oneShotClip.empty()) return;
    // The voice is not kept, so Stop, Pause and SetVolume don't reach a one-shot. Volume 0.5 with
    // scale 0.5 plays at 0.25.
    if (AudioOutput* out = Sys().output()) out->Play(oneShotClip, volume * volumeScale, false, group);
    Sys().Record(AudioEvent::Kind::OneShot, oneShotClip, gameObject().name());
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    if (AudioOutput* out = Sys().output(); out && voice_ >= 0) out->SetVolume(voice_, volume);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace rr
