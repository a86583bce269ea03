// What makes the phone buzz: nothing unless a backend (or a test) installs a motor.
#pragma once

#include <functional>

#include "../engine_only.h"

namespace rr::Handheld {

using Motor = std::function<void()>;

// Replaces the motor (an empty one leaves the device still) and returns the one it replaced.
Motor SetMotor(Motor motor);

}  // namespace rr::Handheld
