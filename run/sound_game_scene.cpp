/*
 * Plays named clips, and picks the chef's short roar at random.
 */
#include "run/sound_game_scene.h"

#include "platform/engine_random.h"

namespace rr {

void Sound_GameScene::Play(const std::string& clip) { audioSource->PlayOneShot(clip, 1); }

void Sound_GameScene::PlaySound_ShortRoarChef() {
    const std::string* roars[] = {&sound_1_ShortRoarChef, &sound_2_ShortRoarChef, &sound_3_ShortRoarChef,
                                  &sound_4_ShortRoarChef};
    // The upper bound is exclusive: 0 to 3 index the roars.
    Play(*roars[Random::Range(0, 4)]);
}

}  // namespace rr
