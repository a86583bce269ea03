// A coin on the road: spins at its own pace and, touched by the chicken, adds one coin to the
// run and vanishes.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class PlayerMovement;
class Sound_GameScene;

class Coin : public Component {
public:
    PlayerMovement* player = nullptr;
    Transform* coinModel = nullptr;  // child 0, the coin that spins
    float rotationSpeed = 0;         // degrees per second, a whole number drawn at set-up
    Sound_GameScene* sound_game = nullptr;

protected:
    void Start() override { SetUp(); }
    void Update() override;
    void OnTriggerEnter(GameObject& other) override;

    void SetUp();

private:
    DQuat restRotation_{1.0, 0.0, 0.0, 0.0};  // the model's own turn before any spin
};

}  // namespace rr
