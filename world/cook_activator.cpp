/*
 * Turns the scene's choice of leap into a number and a target point at start, then waits for the
 * chicken. The trigger shows the cook, plays the matching animation and sets the move flag; from
 * then on each frame slides this object toward the chosen target.
 */
#include "world/cook_activator.h"

#include "platform/engine_time.h"
#include "run/sound_game_scene.h"
#include "runner/player_movement.h"
#include "runner/runner_motion.h"
#include "vocabulary/tags.h"
#include "world/find_component.h"

namespace rr {

void CookActivator::Start() {
    switch (whereToJump) {
        // The numbers differ from the enum's own values: right is 1 there but 3 here.
        case WhereToJump::left:
            chooseJump = 1;
            break;
        case WhereToJump::right:
            chooseJump = 3;
            break;
        case WhereToJump::up:
            chooseJump = 2;
            break;
    }
    // Targets are fixed from the resting place, before any leap moves this object; computed later,
    // they would drift with it.
    const DVec3 p = transform().position();
    // A sideways leap lands a lane over.
    targetJumpLeftPos = {p.x - motion::kLaneSpacing, p.y, p.z};
    targetJumpUpPos = {p.x, p.y, p.z - 1.4};  // back toward the coming chicken
    targetJumpRightPos = {p.x + motion::kLaneSpacing, p.y, p.z};
    player = FindComponent<PlayerMovement>("Player");
    sound_game = FindComponent<Sound_GameScene>("Sound_GameScene");
}

void CookActivator::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag(Tags::kPlayer) || !player || player->bigCookOnScene || player->isFlight) return;
    if (Cook) Cook->SetActive(true);
    // Never cleared here, so the slide continues over the following frames until the target is
    // reached.
    move = true;
    if (cookAnim) {
        if (chooseJump == 3)
            cookAnim->SetTrigger("jumpRight");
        else if (chooseJump == 2)
            cookAnim->SetTrigger("jumpUp");
        else if (chooseJump == 1)
            cookAnim->SetTrigger("jumpLeft");
    }
    if (sound_game) sound_game->PlaySound_ShortRoarChef();
}

void CookActivator::CookMoving() {
    if (!move) return;
    const DVec3* target = nullptr;
    float speed = 0;
    if (chooseJump == 3) {
        target = &targetJumpRightPos;
        speed = speedLeftRight;
    } else if (chooseJump == 2) {
        target = &targetJumpUpPos;
        // The upward leap covers 1.4 units, so at the default speed of 2 it takes 0.7 seconds.
        speed = speedUp;
    } else if (chooseJump == 1) {
        target = &targetJumpLeftPos;
        speed = speedLeftRight;
    }
    if (!target) return;
    // MoveTowards stops at the target without overshooting, so repeated calls after arrival change
    // nothing.
    transform().SetPosition(MoveTowards(transform().position(), *target, speed * Time::deltaTime()));
}

}  // namespace rr
