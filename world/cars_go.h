// A car that drives off along its own forward axis once started, flashes its lights when the
// chicken touches it, and stops for good once the run is lost. Disabled until started.
#pragma once

#include <array>
#include <string>

#include "platform/engine_render.h"

namespace rr {

class PlayerMovement;

class CarsGO : public Component {
public:
    PlayerMovement* player = nullptr;
    float carSpeed = 0;                   // scene
    std::array<std::string, 2> material;  // scene: the looks with the lights off and on
    MeshRenderer* rend = nullptr;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(GameObject& other) override;

private:
    void SetMaterial(int index);
    Routine LightON();
    Routine CheckPlayerLose();
};

}  // namespace rr
