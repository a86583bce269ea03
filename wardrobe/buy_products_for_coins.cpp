#include "wardrobe/buy_products_for_coins.h"

#include "frontend/update_coins_mm.h"
#include "platform/engine_store.h"
#include "vocabulary/pref_keys.h"

namespace rr {

bool Buy_ProductsForCoins::Owned() const {
    const PrefStore& store = Prefs();
    return store.HasKey(keyProduct) && store.GetInt(keyProduct) == 1;
}

void Buy_ProductsForCoins::ShowOwned(bool owned) {
    buttonBuy->SetActive(!owned);
    priceText->SetActive(!owned);
    buttonSelect->SetActive(owned);
}

// The price is coloured from the first frame the panel shows it.
void Buy_ProductsForCoins::OnEnable() {
    ShowOwned(Owned());
    ShowAffordable();
}

void Buy_ProductsForCoins::ShowAffordable() {
    Text* price = priceText->GetComponent<Text>();
    if (!price || !priceText->activeSelf()) return;
    price->color = Prefs().GetInt(PrefKeys::kCoins) >= costClothes ? kAffordable : kTooDear;
}

void Buy_ProductsForCoins::BuyingClothesWithCoins() {
    PrefStore& store = Prefs();
    // An owned item is never paid for twice, and a negative price never pays the player.
    if (Owned() || costClothes < 0 || !store.HasKey(PrefKeys::kCoins)) return;
    const int32_t coins = store.GetInt(PrefKeys::kCoins);
    if (coins < costClothes) return;
    ShowOwned(true);
    if (audioSource) audioSource->PlayOneShot(sound_Buying);
    // The coins and the item change together: a crash between them must neither take the coins
    // nor give the item away.
    store.Batch([&] {
        store.SetInt(PrefKeys::kCoins, coins - costClothes);
        store.SetInt(keyProduct, 1);
    });
    if (updateCoinsShop) updateCoinsShop->UpdateCoins();
}

}  // namespace rr
