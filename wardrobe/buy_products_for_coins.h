// One item on sale in the wardrobe: shows its price and buy control until it is owned, then its
// select control; buys it for coins. The price reads red while the bank cannot pay it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine_audio.h"
#include "platform/engine_ui.h"

namespace rr {

class UpdateCoins_MM;

class Buy_ProductsForCoins : public Component {
public:
    std::string keyProduct;              // the store key marking the item owned (value 1)
    GameObject* buttonBuy = nullptr;     // scene
    GameObject* buttonSelect = nullptr;  // scene
    GameObject* priceText = nullptr;     // scene: carries the price's Text
    int32_t costClothes = 0;             // the price in coins
    AudioSource* audioSource = nullptr;  // scene, optional
    std::string sound_Buying = "purchase";
    UpdateCoins_MM* updateCoinsShop = nullptr;  // scene, optional: the panel's coin total

    static constexpr Color kAffordable{1.0f, 0.82f, 0.2f, 1};
    static constexpr Color kTooDear{0.9f, 0.25f, 0.2f, 1};

    bool Owned() const;
    void BuyingClothesWithCoins();

protected:
    void OnEnable() override;
    void Update() override { ShowAffordable(); }

private:
    void ShowOwned(bool owned);
    void ShowAffordable();
};

}  // namespace rr
