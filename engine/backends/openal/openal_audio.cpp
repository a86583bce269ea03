// OpenAL Soft behind OpenAlAudio. Sources are created on demand up to the pool size and reused;
// a voice id names one play of one source, so a stale id never touches a newer sound.
#include "engine/backends/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/log.h"

namespace rr {
namespace {

// Sources may be raised above unity gain by a positive group level (up to +20 dB).
constexpr float kMaxSourceGain = 10.0f;

// The finite test comes first because clamp lets NaN through; NaN and infinities become 0, while
// 1.5 becomes 1.
float SafeVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

// Preset to stopped, so a query that fails and writes nothing reads as a finished sound.
ALint StateOf(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

void ReportOnce(const std::string& message) { log::WarnOnce("audio: " + message); }

}  // namespace

// Everything that lives only while the output is open. Voices are entries for created sources:
// they stay in the vector and are reused under new ids until Close deletes the sources.
struct OpenAlAudio::Device {
    struct Voice {
        ALuint source = 0;
        ALuint buffer = 0;
        int id = kNoVoice;  // kNoVoice: the source is free
        int group = kMenuGroup;
        float volume = 1.0f;
        bool loop = false;
        uint64_t started = 0;  // play order, to find the oldest one-shot
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<std::string, ALuint> buffers;
    std::vector<Voice> voices;      // one per created source
    // Once set, Acquire asks for no more sources and makes do with those it has; a Close and Open
    // starts again with a new Device.
    bool sourcesExhausted = false;  // the device refused another source
    uint64_t plays = 0;

    // Free entries carry kNoVoice as their id, so without the first test a search for it would
    // return a free source as if it were a playing voice.
    Voice* Find(int id) {
        if (id == kNoVoice) return nullptr;
        for (Voice& voice : voices) {
            if (voice.id == id) return &voice;
        }
        return nullptr;
    }

    // The source must stop before its buffer is detached, as OpenAL refuses to change the buffer
    // of a playing or paused source. Detaching it also lets the buffer be deleted later.
    static void Release(Voice& voice) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        voice.buffer = 0;
        voice.id = kNoVoice;
    }

    // A source to play on: a free one, a finished one, a new one, or the oldest one-shot's.
    Voice* Acquire() {
        for (Voice& voice : voices) {
            if (voice.id == kNoVoice) return &voice;
        }
        // A sound may have ended since the last Update and still hold its id, so finished voices
        // are reclaimed here too. Paused ones are not stopped and are passed over.
        for (Voice& voice : voices) {
            if (StateOf(voice.source) == AL_STOPPED) {
                Release(voice);
                return &voice;
            }
        }
        if (!sourcesExhausted && voices.size() < static_cast<std::size_t>(kMaxVoices)) {
            ALuint source = 0;
            // Clears any earlier error, so the check below tells only about alGenSources.
            alGetError();
            alGenSources(1, &source);
            if (alGetError() == AL_NO_ERROR) {
                alSourcef(source, AL_MAX_GAIN, kMaxSourceGain);
                voices.push_back({.source = source});
                return &voices.back();
            }
            sourcesExhausted = true;
        }
        // Only one-shots compete, and the smallest play number wins: among a loop started 3rd and
        // one-shots started 5th and 9th, the 5th is cut. A paused one-shot can be taken as well.
        // The result stays null when all voices loop.
        Voice* oldest = nullptr;
        for (Voice& voice : voices) {
            if (!voice.loop && (oldest == nullptr || voice.started < oldest->started)) oldest = &voice;
        }
        if (oldest != nullptr) Release(*oldest);
        return oldest;
    }
};

OpenAlAudio::OpenAlAudio() = default;

OpenAlAudio::~OpenAlAudio() { Close(); }

// The Device is made only after both the OpenAL device and its context have succeeded, so a
// non-null device_ means that OpenAL calls can be made. A failure part way gives back what was
// acquired.
bool OpenAlAudio::Open() {
    if (device_) return true;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        ReportOnce("no audio device: the game runs silent");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        ReportOnce("the audio device gave no context: the game runs silent");
        return false;
    }
    alDistanceModel(AL_NONE);  // every sound is flat 2D: no fading with distance
    device_ = std::make_unique<Device>();
    device_->device = device;
    device_->context = context;
    // Room for the whole pool up front: adding a voice never moves the vector, so pointers into it
    // stay valid.
    device_->voices.reserve(kMaxVoices);
    return true;
}

// The order matters: sources go first because they hold buffers, then the buffers while the
// context is still current, and the context is made non-current before it is destroyed. The device
// is closed last.
void OpenAlAudio::Close() {
    if (!device_) return;
    for (Device::Voice& voice : device_->voices) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [name, buffer] : device_->buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
    alcCloseDevice(device_->device);
    device_.reset();
}

bool OpenAlAudio::IsOpen() const { return device_ != nullptr; }

bool OpenAlAudio::Upload(const std::string& name, int sampleRate, std::span<const float> samples) {
    if (!device_) return false;
    // The upper limit keeps the byte count, two per sample, within the int range that ALsizei has.
    if (sampleRate <= 0 || samples.empty() || samples.size() > static_cast<std::size_t>(INT_MAX / 2)) {
        ReportOnce("clip '" + name + "' has no usable samples and was not uploaded");
        return false;
    }
    // Samples are clamped, scaled and rounded: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives
    // 16384. Values that are not finite become silence, since lround has no defined result for
    // them.
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<int16_t>(std::isfinite(s) ? std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f) : 0);
    });

    if (const auto old = device_->buffers.find(name); old != device_->buffers.end()) {
        // A buffer cannot be deleted while a source holds it.
        for (Device::Voice& voice : device_->voices) {
            if (voice.id != kNoVoice && voice.buffer == old->second) Device::Release(voice);
        }
        alDeleteBuffers(1, &old->second);
        device_->buffers.erase(old);
    }

    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        ReportOnce("OpenAL refused a buffer for clip '" + name + "'");
        return false;
    }
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), sampleRate);
    // The samples can be refused after the buffer was created, so the buffer is deleted here; it
    // enters the map only once it is filled.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        ReportOnce("OpenAL refused the samples of clip '" + name + "'");
        return false;
    }
    device_->buffers[name] = buffer;
    return true;
}

bool OpenAlAudio::HasClip(const std::string& name) const { return device_ && device_->buffers.contains(name); }

// Looks the clip up before acquiring a voice, so an unknown name never cuts off a sound that is
// playing. The voice record is filled in full because a reused entry still carries the values of
// its last play.
int OpenAlAudio::Play(const std::string& clip, float volume, bool loop, int group) {
    if (!device_) return kNoVoice;
    const auto buffer = device_->buffers.find(clip);
    if (buffer == device_->buffers.end()) {
        ReportOnce("unknown clip '" + clip + "' not played");
        return kNoVoice;
    }
    if (!KnownGroup(group)) ReportOnce("unknown mixer group " + std::to_string(group) + ": played ungrouped");
    Device::Voice* voice = device_->Acquire();
    if (voice == nullptr) {
        ReportOnce("every voice holds a loop: clip '" + clip + "' not played");
        return kNoVoice;
    }
    voice->id = nextId_;
    // Ids run from 1 to INT_MAX and then start again at 1, which skips kNoVoice and avoids signed
    // overflow.
    nextId_ = nextId_ == INT_MAX ? 1 : nextId_ + 1;
    voice->buffer = buffer->second;
    voice->group = group;
    voice->volume = SafeVolume(volume);
    voice->loop = loop;
    voice->started = ++device_->plays;
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer->second));
    alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Gain is set before the source starts, so the sound does not begin at the level of the
    // previous play. A volume of 0.5 in a group at -20 dB gives 0.5 x 0.1 = 0.05.
    alSourcef(voice->source, AL_GAIN, voice->volume * GroupGain(group));
    alSourcePlay(voice->source);
    return voice->id;
}

void OpenAlAudio::Stop(int voice) {
    if (!device_) return;
    if (Device::Voice* v = device_->Find(voice)) Device::Release(*v);
}

void OpenAlAudio::Pause(int voice) {
    if (!device_) return;
    Device::Voice* v = device_->Find(voice);
    // Only a playing source is paused, so a voice that has finished keeps its stopped state and
    // can still be reclaimed.
    if (v != nullptr && StateOf(v->source) == AL_PLAYING) alSourcePause(v->source);
}

void OpenAlAudio::Resume(int voice) {
    if (!device_) return;
    Device::Voice* v = device_->Find(voice);
    // The state test matters because alSourcePlay on a source that is already playing starts it
    // again from the beginning, and on a finished one would replay it.
    if (v != nullptr && StateOf(v->source) == AL_PAUSED) alSourcePlay(v->source);
}

void OpenAlAudio::SetVolume(int voice, float volume) {
    if (!device_) return;
    if (Device::Voice* v = device_->Find(voice)) {
        // The voice's own volume is stored apart from the group gain, so a later change of group
        // level can work out the product afresh.
        v->volume = SafeVolume(volume);
        alSourcef(v->source, AL_GAIN, v->volume * GroupGain(v->group));
    }
}

bool OpenAlAudio::IsPlaying(int voice) const {
    if (!device_) return false;
    const Device::Voice* v = device_->Find(voice);
    return v != nullptr && StateOf(v->source) == AL_PLAYING;
}

float OpenAlAudio::Gain(int voice) const {
    if (!device_) return 0.0f;
    const Device::Voice* v = device_->Find(voice);
    if (v == nullptr) return 0.0f;
    ALfloat gain = 0.0f;
    alGetSourcef(v->source, AL_GAIN, &gain);
    return gain;
}

void OpenAlAudio::SetGroupDecibels(int group, float decibels) {
    // NaN is turned away here because clamp would pass it on to the gains; infinities are simply
    // clamped to the nearest limit.
    if (!KnownGroup(group) || std::isnan(decibels)) {
        ReportOnce("mixer level ignored: unknown group or not a number");
        return;
    }
    groupDecibels_[static_cast<std::size_t>(group)] = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    if (!device_) return;
    // Levels are stored before this point, so a closed output keeps them for later plays. Here the
    // voices in use are updated, paused ones included.
    for (const Device::Voice& voice : device_->voices) {
        if (voice.id != kNoVoice && voice.group == group) {
            alSourcef(voice.source, AL_GAIN, voice.volume * GroupGain(group));
        }
    }
}

float OpenAlAudio::GroupDecibels(int group) const {
    return KnownGroup(group) ? groupDecibels_[static_cast<std::size_t>(group)] : 0.0f;
}

void OpenAlAudio::Update() {
    if (!device_) return;
    for (Device::Voice& voice : device_->voices) {
        // Free voices are skipped. Paused voices keep their source, since only the stopped state
        // counts as finished.
        if (voice.id != kNoVoice && StateOf(voice.source) == AL_STOPPED) Device::Release(voice);
    }
}

// Turns decibels into a linear factor: 0 dB gives 1, 20 dB gives 10 and -20 dB gives 0.1. The
// lowest level is cut to exact 0, as the formula alone would leave 0.0001. An unknown group gets
// 1, which leaves the voice's volume unchanged.
float OpenAlAudio::GroupGain(int group) const {
    if (!KnownGroup(group)) return 1.0f;
    const float decibels = groupDecibels_[static_cast<std::size_t>(group)];
    return decibels <= kSilentDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

}  // namespace rr
