#include "world/cars_go.h"

#include "platform/engine_time.h"
#include "runner/player_movement.h"
#include "vocabulary/tags.h"
#include "world/find_component.h"

namespace rr {

void CarsGO::Start() {
    player = FindComponent<PlayerMovement>("Player");
    StartRoutine(CheckPlayerLose());
    rend = gameObject().GetComponent<MeshRenderer>();
    if (rend) rend->SetEnabled(true);
    SetMaterial(0);
}

void CarsGO::Update() { transform().Translate({0, 0, carSpeed * Time::deltaTime()}); }

void CarsGO::OnTriggerEnter(GameObject& other) {
    if (other.CompareTag(Tags::kPlayer)) StartRoutine(LightON());
}

void CarsGO::SetMaterial(int index) {
    if (rend) rend->model = material[index];
}

Routine CarsGO::LightON() {
    for (int index : {1, 0, 1, 0}) {
        SetMaterial(index);
        co_await Wait(0.2f);
    }
    SetMaterial(1);
}

Routine CarsGO::CheckPlayerLose() {
    co_await Wait(0.2f);
    if (player && player->isSmash) carSpeed = 0;
    StartRoutine(CheckPlayerLose());
}

}  // namespace rr
