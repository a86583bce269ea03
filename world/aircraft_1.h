// A small aircraft crossing the sky on one of three headings, its propeller spinning.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class Aircraft_1 : public Component {
public:
    float forwardSpeed = 20;
    Transform* propeller = nullptr;  // child 1
    float rotationSpeed = 800;
    int32_t randomDirection = 0;  // 1 to 3, drawn at start

    static constexpr int kPropellerChild = 1;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace rr
