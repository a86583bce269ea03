// rr::AudioMixer: the mixer groups' exposed parameters on the engine's audio system.
#include "engine/core/engine.h"
#include "platform/engine_audio.h"

namespace rr {

namespace AudioMixer {
bool SetFloat(const std::string& parameter, float decibels) {
    return Engine::Get().audio.SetMixerDecibels(parameter, decibels);
}
bool GetFloat(const std::string& parameter, float* decibels) {
    return Engine::Get().audio.GetMixerDecibels(parameter, decibels);
}
}  // namespace AudioMixer

}  // namespace rr
