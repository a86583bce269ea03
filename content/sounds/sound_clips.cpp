// The catalogue of clips; the builders live in effect_clips.cpp and music_clips.cpp.
#include "content/sounds/sound_clips.h"

#include "content/sounds/effect_clips.h"
#include "content/sounds/music_clips.h"

namespace rr {

std::vector<SoundClipData> BuildSoundClips() {
    using namespace sounds;
    std::vector<SoundClipData> clips;
    clips.push_back(Coin());
    clips.push_back(Hit());
    clips.push_back(Jump());
    clips.push_back(Slide());
    clips.push_back(LaneChange());
    clips.push_back(Ouch());
    clips.push_back(CookLaugh());
    for (int variant = 1; variant <= 4; ++variant) clips.push_back(Roar(variant));
    clips.push_back(Score());
    clips.push_back(NewRecord());
    clips.push_back(Purchase());
    clips.push_back(Reward());
    clips.push_back(Select());
    clips.push_back(WheelTick());
    clips.push_back(WheelPrize());
    clips.push_back(RocketLoop());
    clips.push_back(MusicMenu());
    clips.push_back(MusicGame());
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
