// The game scene's one player of short sound effects: every effect is a one-shot on one shared
// source, so effects overlap freely and never cut each other off.
#pragma once

#include <string>

#include "platform/engine_audio.h"
#include "runner/runner_sounds.h"

namespace rr {

class Sound_GameScene : public Component, public RunnerSounds {
public:
    // The source and the clip names are set in the scene.
    AudioSource* audioSource = nullptr;
    std::string sound_CoinAndItem;
    std::string sound_HitObs;
    std::string sound_Jump;
    std::string sound_Slide;
    std::string sound_RightLeft;
    std::string sound_Auch;
    std::string sound_ChefLaugh;
    std::string sound_1_ShortRoarChef;
    std::string sound_2_ShortRoarChef;
    std::string sound_3_ShortRoarChef;
    std::string sound_4_ShortRoarChef;
    std::string sound_Score;
    std::string sound_NewRecord;
    std::string sound_Reward_X2Coins;

    void PlaySound_CoinAndItem() { Play(sound_CoinAndItem); }
    void PlaySound_HitObs() override { Play(sound_HitObs); }
    void PlaySound_Jump() override { Play(sound_Jump); }
    void PlaySound_Slide() override { Play(sound_Slide); }
    void PlaySound_RightLeft() override { Play(sound_RightLeft); }
    void PlaySound_Auch() override { Play(sound_Auch); }
    void PlaySound_ChefLaugh() override { Play(sound_ChefLaugh); }
    void PlaySound_ShortRoarChef();
    void PlaySound_Score() { Play(sound_Score); }
    void PlaySound_NewRecord() { Play(sound_NewRecord); }
    void PlaySound_RewardAD() { Play(sound_Reward_X2Coins); }

private:
    void Play(const std::string& clip);
};

}  // namespace rr
