// The cook himself: swings at the chicken when it touches him and celebrates once the run is lost.
#pragma once

#include "platform/engine_animator.h"

namespace rr {

class PlayerMovement;

class Cook : public Component {
public:
    Animator* anim = nullptr;
    PlayerMovement* player = nullptr;
    int32_t hitAnimation = 0;
    int32_t winAnimation = 0;

protected:
    void Start() override;
    void OnTriggerEnter(GameObject& other) override;

private:
    Routine CheckPlayerLose();
};

}  // namespace rr
