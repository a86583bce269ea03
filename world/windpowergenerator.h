// Turns a wind turbine's rotor about its own up axis.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class Windpowergenerator : public Component {
public:
    float rotationSpeed = -30;  // degrees per second

protected:
    void Update() override;
};

}  // namespace rr
