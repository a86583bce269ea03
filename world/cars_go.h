// A car that drives off along its own forward axis once started, flashes its lights when the
// chicken touches it, and stops for good once the run is lost. Disabled until started. Its move
// is swept against the chicken: however long the frame, it stops where it meets the chicken's
// controller, so the runner's own sensing finds it there.
#pragma once

#include <array>
#include <string>

#include "platform/engine_physics.h"
#include "platform/engine_render.h"

namespace rr {

class PlayerMovement;

class CarsGO : public Component {
public:
    static constexpr const char* kBodyChild = "Body";  // the child that carries the car's solid

    PlayerMovement* player = nullptr;
    float carSpeed = 0;                   // scene
    std::array<std::string, 2> material;  // scene: the looks with the lights off and on
    MeshRenderer* rend = nullptr;
    BoxCollider* body = nullptr;  // found at start: the solid the runner collides with

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(GameObject& other) override;

private:
    void SetMaterial(int index);
    float StepShortOfTheChicken(float step) const;
    Routine LightON();
    Routine CheckPlayerLose();
};

}  // namespace rr
