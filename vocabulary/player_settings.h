// The player's on/off settings as every part of the game reads them from the store.
#pragma once

namespace rr::PlayerSettings {

// A stored 1 is on, any other number off; absent (or a text) is `absent`.
bool Flag(const char* key, bool absent);

bool Vibration();      // the crash's buzz; absent = on
bool LeftHanded();     // the in-run buttons on the left; absent = off
bool ReducedMotion();  // no camera shake, no flash; absent = as the system asks
bool HighContrast();   // obstacles told from the road by lightness; absent = off
bool Ghost();          // the daily run's ghost shows; absent = on

}  // namespace rr::PlayerSettings
