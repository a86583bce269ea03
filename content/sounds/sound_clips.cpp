// The catalogue of clips; the builders live in effect_clips.cpp and music_clips.cpp.
#include "content/sounds/sound_clips.h"

#include <functional>
#include <future>

#include "content/sounds/effect_clips.h"
#include "content/sounds/music_clips.h"
#include "platform/worker_threads.h"

namespace rr {

std::vector<SoundClipData> BuildSoundClips() {
    using namespace sounds;
    const std::function<SoundClipData()> builders[] = {
        Coin,
        Hit,
        Jump,
        Slide,
        LaneChange,
        Ouch,
        CookLaugh,
        [] { return Roar(1); },
        [] { return Roar(2); },
        [] { return Roar(3); },
        [] { return Roar(4); },
        Score,
        NewRecord,
        Purchase,
        Reward,
        Select,
        WheelTick,
        WheelPrize,
        RocketLoop,
        MusicMenu,
        MusicGame,
    };
    // The clips share nothing, so each is synthesized on a thread of its own: one after another
    // they were the longest wait of the game's start.
    std::vector<std::future<SoundClipData>> pending;
    for (const auto& build : builders) pending.push_back(std::async(kWorkerLaunch, build));
    std::vector<SoundClipData> clips;
    for (auto& clip : pending) clips.push_back(clip.get());
    return clips;
}

const std::vector<SoundClipData>& AllSoundClips() {
    static const std::vector<SoundClipData> clips = BuildSoundClips();
    return clips;
}

const SoundClipData* FindSoundClip(std::string_view name) {
    for (const SoundClipData& clip : AllSoundClips()) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

}  // namespace rr
