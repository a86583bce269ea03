// The phone in the player's hand.
#pragma once

namespace rr::Handheld {

// A short buzz, where the device has a motor.
void Vibrate();

}  // namespace rr::Handheld
