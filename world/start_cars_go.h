// The trigger that wakes a parked car when the chicken runs into it.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class StartCarsGO : public Component {
public:
    GameObject* car = nullptr;  // scene

protected:
    void OnTriggerEnter(GameObject& other) override;
};

}  // namespace rr
