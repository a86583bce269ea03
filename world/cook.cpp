/*
 * Plays one of three hit animations on the chicken's touch, while a separate routine polls for the
 * lost run and then plays one of two win animations.
 */
#include "world/cook.h"

#include "platform/engine_random.h"
#include "runner/player_movement.h"
#include "vocabulary/tags.h"
#include "world/find_component.h"

namespace rr {

void Cook::Start() {
    anim = gameObject().GetComponent<Animator>();
    player = FindComponent<PlayerMovement>("Player");
    StartRoutine(CheckPlayerLose());
}

void Cook::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag(Tags::kPlayer) || !anim) return;
    anim->SetBool("isHit", true);
    hitAnimation = Random::Range(0, 3);
    static const char* const kHits[] = {"hit_1", "hit_2", "hit_3"};
    anim->SetTrigger(kHits[hitAnimation]);
}

Routine Cook::CheckPlayerLose() {
    co_await Wait(0.5f);
    if (!player || !player->isSmash) {
        // A fresh routine takes over each half second until the smash flag is set, so the
        // celebration plays once.
        StartRoutine(CheckPlayerLose());
        co_return;
    }
    co_await Wait(1.2f);
    winAnimation = Random::Range(0, 2);
    if (anim) anim->SetTrigger(winAnimation == 0 ? "win_1" : "win_2");
}

}  // namespace rr
