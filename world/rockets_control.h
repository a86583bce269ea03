// Sits on the rocket pack the chicken carries and mirrors the runner's three rocket flags into
// the pack's animation every frame.
#pragma once

#include "platform/engine_animator.h"
#include "runner/rocket_pack_flags.h"

namespace rr {

class RocketsControl : public Component, public RocketPackFlags {
protected:
    void Start() override;
    void Update() override;

private:
    Animator* anim = nullptr;  // found at start on the pack itself
};

}  // namespace rr
