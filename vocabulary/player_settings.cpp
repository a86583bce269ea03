/*
 * Answers each on/off setting with an integer read from the store during the call, so no copy is
 * kept here.
 */
#include "vocabulary/player_settings.h"

#include "platform/engine_settings.h"
#include "platform/engine_store.h"
#include "vocabulary/pref_keys.h"

namespace rr::PlayerSettings {

bool Flag(const char* key, bool absent) { return Prefs().GetInt(key, absent ? 1 : 0) == 1; }

bool Vibration() { return Flag(PrefKeys::kVibration, true); }
bool LeftHanded() { return Flag(PrefKeys::kLeftHanded, false); }
// The system's wish is only the fallback: a stored 0 keeps motion on even when the system asks for
// less.
bool ReducedMotion() {
    return Flag(PrefKeys::kReducedMotion, Settings::GetNumber(Settings::kSystemReducedMotion, 0) == 1);
}
bool HighContrast() { return Flag(PrefKeys::kHighContrast, false); }
bool Ghost() { return Flag(PrefKeys::kGhost, true); }

}  // namespace rr::PlayerSettings
