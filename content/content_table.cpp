/*
 * Puts scenes, animations, models and sounds into the engine's registries; a sound goes in as a
 * loader that finds its clip by name only when run.
 */
#include "content/content_table.h"

#include "content/animations/animations.h"
#include "content/models/model_table.h"
#include "content/scene_table.h"
#include "content/sounds/sound_clips.h"
#include "platform/assets/sound_library.h"
#include "platform/worker_threads.h"

namespace rr {

// Keep the returned future: when the launch is asynchronous, destroying it blocks until synthesis
// ends.
std::future<void> StartSoundSynthesis() {
    return std::async(kWorkerLaunch, [] { AllSoundClips(); });
}

void RegisterSounds() {
    for (const SoundClipData& clip : AllSoundClips()) {
        SoundLibrary::Register(clip.name, [name = clip.name] {
            const SoundClipData* c = FindSoundClip(name);
            return c ? SoundData(*c) : SoundData{};
        });
    }
}

void RegisterContent() {
    RegisterGameScenes();
    RegisterAnimations();
    RegisterModels();
}

}  // namespace rr
