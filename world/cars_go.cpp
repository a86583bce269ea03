/*
 * Drives the car by speed times frame time, first cutting the step to the room left before the
 * chicken. Contact and defeat run apart from that: a trigger starts the light flashes, and a
 * routine that restarts itself every 0.2 seconds watches the runner's smash flag. Once the flag is
 * seen, the speed becomes 0 and so does every later step.
 */
#include "world/cars_go.h"

#include <algorithm>
#include <cmath>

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
    if (Transform* b = transform().Find(kBodyChild)) body = b->gameObject().GetComponent<BoxCollider>();
}

void CarsGO::Update() { transform().Translate({0, 0, StepShortOfTheChicken(carSpeed * Time::deltaTime())}); }

// The step along the car's forward axis, cut where the car's leading face would reach the skin of
// the chicken's controller in front of it.
float CarsGO::StepShortOfTheChicken(float step) const {
    if (!body || !player || !player->cc) return step;
    const double dz = transform().TransformDirection({0, 0, step}).z;
    if (dz == 0) return step;
    const CharacterController& cc = *player->cc;
    const DVec3 chicken = player->transform().position() + DVec3(cc.center);
    const DVec3 reach{cc.radius, cc.height / 2, cc.radius};
    const DVec3 car = body->transform().position() + DVec3(body->center);
    const DVec3 half = DVec3(body->size) / 2.0;
    // Boxes that stay apart sideways or in height can't meet, so a car in another lane keeps its
    // full step.
    if (std::abs(car.x - chicken.x) >= half.x + reach.x || std::abs(car.y - chicken.y) >= half.y + reach.y) return step;
    const double ahead = dz < 0 ? 1 : -1;  // +1: the car comes on toward smaller z
    const double room = ahead * (car.z - chicken.z) - half.z - reach.z - cc.skinWidth;
    // Between contact and this limit the room is negative, and the clamp below holds the car
    // still.
    if (room < -2 * (half.z + reach.z)) return step;  // already past the chicken
    if (room >= std::abs(dz)) return step;
    // Scaled by the share of z travel that fits: step 0.5, dz -0.5 and room 0.2 give 0.2.
    return static_cast<float>(step * std::max(room, 0.0) / std::abs(dz));
}

void CarsGO::OnTriggerEnter(GameObject& other) {
    if (other.CompareTag(Tags::kPlayer)) StartRoutine(LightON());
}

void CarsGO::SetMaterial(int index) {
    if (rend) rend->model = material[index];
}

Routine CarsGO::LightON() {
    // On, off, on, off at 0.2 second intervals; the lights then stay on.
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
