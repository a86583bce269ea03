// A cook lying in wait in a block: when the chicken runs into the activator's volume he shows,
// roars and leaps left, right or up; not during a flight or while the big cook is on the scene.
#pragma once

#include "platform/engine_animator.h"

namespace rr {

class PlayerMovement;
class Sound_GameScene;

enum class WhereToJump { left = 0, right = 1, up = 2 };

class CookActivator : public Component {
public:
    GameObject* Cook = nullptr;    // scene: inactive until the activator fires
    Animator* cookAnim = nullptr;  // scene
    PlayerMovement* player = nullptr;
    WhereToJump whereToJump = WhereToJump::left;  // scene
    int32_t chooseJump = 0;                       // 1 left, 2 up, 3 right, 0 none
    DVec3 targetJumpLeftPos{0.0};
    DVec3 targetJumpUpPos{0.0};
    DVec3 targetJumpRightPos{0.0};
    float speedLeftRight = 4;
    float speedUp = 2;
    bool move = false;
    Sound_GameScene* sound_game = nullptr;

protected:
    void Start() override;
    void Update() override { CookMoving(); }
    void OnTriggerEnter(GameObject& other) override;

private:
    void CookMoving();
};

}  // namespace rr
