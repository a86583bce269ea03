/*
 * Copies the stored coins into a label, on enable or when called.
 */
#include "frontend/update_coins_mm.h"

#include "platform/engine_store.h"
#include "vocabulary/pref_keys.h"

namespace rr {

void UpdateCoins_MM::OnEnable() { UpdateCoins(); }

void UpdateCoins_MM::UpdateCoins() {
    const PrefStore& store = Prefs();
    // Without a stored total the scene's own text stays.
    if (!gameObject().activeInHierarchy() || !store.HasKey(PrefKeys::kCoins) || !numberOfCoinsText) return;
    numberOfCoinsText->text = FormatPlain(store.GetInt(PrefKeys::kCoins));
}

}  // namespace rr
