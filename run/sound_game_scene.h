// The game scene's one player of short sound effects: every effect is a one-shot on one shared
// source, so effects overlap freely and never cut each other off.
#pragma once

#include <string>

#include "platform/engine_audio.h"

namespace rr {

class Sound_GameScene : public Component {
public:
    AudioSource* audioSource = nullptr;
    std::string sound_CoinAndItem = "coin";
    std::string sound_HitObs = "hit";
    std::string sound_Jump = "jump";
    std::string sound_Slide = "slide";
    std::string sound_RightLeft = "lane_change";
    std::string sound_Auch = "ouch";
    std::string sound_ChefLaugh = "cook_laugh";
    std::string sound_1_ShortRoarChef = "roar_1";
    std::string sound_2_ShortRoarChef = "roar_2";
    std::string sound_3_ShortRoarChef = "roar_3";
    std::string sound_4_ShortRoarChef = "roar_4";
    std::string sound_Score = "score";
    std::string sound_NewRecord = "new_record";
    std::string sound_Reward_X2Coins = "reward";

    void PlaySound_CoinAndItem() { Play(sound_CoinAndItem); }
    void PlaySound_HitObs() { Play(sound_HitObs); }
    void PlaySound_Jump() { Play(sound_Jump); }
    void PlaySound_Slide() { Play(sound_Slide); }
    void PlaySound_RightLeft() { Play(sound_RightLeft); }
    void PlaySound_Auch() { Play(sound_Auch); }
    void PlaySound_ChefLaugh() { Play(sound_ChefLaugh); }
    void PlaySound_ShortRoarChef();
    void PlaySound_Score() { Play(sound_Score); }
    void PlaySound_NewRecord() { Play(sound_NewRecord); }
    void PlaySound_RewardAD() { Play(sound_Reward_X2Coins); }

private:
    void Play(const std::string& clip);
};

}  // namespace rr
