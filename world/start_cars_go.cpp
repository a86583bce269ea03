/*
 * Enables the linked car's CarsGO once the player enters; an unset car or missing component is
 * ignored.
 */
#include "world/start_cars_go.h"

#include "vocabulary/tags.h"
#include "world/cars_go.h"

namespace rr {

void StartCarsGO::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag(Tags::kPlayer) || !car) return;
    if (auto* go = car->GetComponent<CarsGO>()) go->SetEnabled(true);
}

}  // namespace rr
