// The rocket pack pickup. Touching it starts the chicken's flight (the runner does that); the
// pickup plays its sound, notes in the store that rockets were taken this run and vanishes, and
// every rocket pickup enabled after that in the run removes itself.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class Sound_GameScene;

class Item_Rockets : public Component {
public:
    GameObject* rockets = nullptr;   // child 0, the pack that turns
    GameObject* sunShine = nullptr;  // child 1, the glow
    Sound_GameScene* sound_game = nullptr;

protected:
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(GameObject& other) override;

private:
    void CheckNumberRocket();
};

}  // namespace rr
