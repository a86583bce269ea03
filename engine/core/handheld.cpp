/*
 * Keeps one motor for the whole process; SetMotor swaps it, and Vibrate does nothing while it is
 * empty.
 */
#include <utility>

#include "engine/core/handheld_motor.h"
#include "platform/engine_handheld.h"

namespace rr::Handheld {

namespace {
Motor& CurrentMotor() {
    static Motor motor;
    return motor;
}
}  // namespace

Motor SetMotor(Motor motor) { return std::exchange(CurrentMotor(), std::move(motor)); }

void Vibrate() {
    if (CurrentMotor()) CurrentMotor()();
}

}  // namespace rr::Handheld
