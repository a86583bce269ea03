#include "world/rockets_control.h"

namespace rr {

void RocketsControl::Start() { anim = gameObject().GetComponent<Animator>(); }

void RocketsControl::Update() {
    anim->SetBool("isRocketLeft", isRocketLeft);
    anim->SetBool("isRocketRight", isRocketRight);
    anim->SetBool("isRocketFall", isRocketFall);
}

}  // namespace rr
