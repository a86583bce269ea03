#include <utility>

#include "engine/core/handheld_motor.h"
#include "platform/engine_handheld.h"
#include "platform/engine_settings.h"

namespace rr::Handheld {

namespace {
Motor& CurrentMotor() {
    static Motor motor;
    return motor;
}
}  // namespace

Motor SetMotor(Motor motor) { return std::exchange(CurrentMotor(), std::move(motor)); }

void Vibrate() {
    if (CurrentMotor() && Settings::Get("handheld.vibrate", "on") != "off") CurrentMotor()();
}

}  // namespace rr::Handheld
