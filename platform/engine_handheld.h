// The phone in the player's hand.
#pragma once

namespace rr::Handheld {

// A short buzz, where the device has a motor and the setting `handheld.vibrate` is not "off".
void Vibrate();

}  // namespace rr::Handheld
