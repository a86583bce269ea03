/*
 * Stores mixer levels independently of any output, passes changes on when one is attached, and
 * answers queries from the stored levels and the event record.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

namespace rr {

namespace {
MixerGroup GroupOf(const std::string& parameter) {
    return parameter == "MMAudioMaster" ? MixerGroup::Menu : MixerGroup::Game;
}
}  // namespace

// A new output is brought up to date with the levels set before it arrived; null detaches the
// current one.
void AudioSystem::SetOutput(AudioOutput* out) {
    output_ = out;
    if (output_)
        for (auto& [name, db] : mixer_) output_->SetGroupDecibels(GroupOf(name), db);
}

void AudioSystem::Record(AudioEvent::Kind kind, const std::string& clip, const std::string& source) {
    if (recordEvents) events_.push_back({kind, clip, source, frameCount_});
}

int AudioSystem::CountOf(const std::string& clip, AudioEvent::Kind kind) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                          [&](const AudioEvent& e) { return e.clip == clip && e.kind == kind; }));
}

bool AudioSystem::SetMixerDecibels(const std::string& parameter, float decibels) {
    auto it = mixer_.find(parameter);
    // Unknown parameters are refused, not created.
    if (it == mixer_.end()) return false;
    // A request for 30 is stored and sent as 20.
    it->second = std::clamp(decibels, -80.0f, 20.0f);
    if (output_) output_->SetGroupDecibels(GroupOf(parameter), it->second);
    return true;
}

// On false, *decibels is left untouched.
bool AudioSystem::GetMixerDecibels(const std::string& parameter, float* decibels) const {
    auto it = mixer_.find(parameter);
    if (it == mixer_.end()) return false;
    *decibels = it->second;
    return true;
}

void AudioSystem::EndFrame() {
    if (output_) output_->Update();
}

}  // namespace rr
