/*
 * Copies three flags to the animator each frame, so setting a flag is enough to change the
 * animation state.
 */
#include "world/rockets_control.h"

namespace rr {

void RocketsControl::Start() { anim = gameObject().GetComponent<Animator>(); }

void RocketsControl::Update() {
    // Static, so each name is looked up once and shared by all instances.
    static const ParamId left = Animator::ParamIdOf("isRocketLeft");
    static const ParamId right = Animator::ParamIdOf("isRocketRight");
    static const ParamId fall = Animator::ParamIdOf("isRocketFall");
    anim->SetBool(left, isRocketLeft);
    anim->SetBool(right, isRocketRight);
    anim->SetBool(fall, isRocketFall);
}

}  // namespace rr
