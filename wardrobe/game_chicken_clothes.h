// The game scene's wardrobe: dresses the running chicken with the stored item when the scene
// starts. It stores nothing and does not ask whether the item is owned.
#pragma once

#include "wardrobe/chicken_dresser.h"

namespace rr {

class Game_Chicken_Clothes : public ChickenDresser {
public:
    void Default_hat() { Dress(1); }
    void Glasses() { Dress(2); }
    void Headphones() { Dress(3); }
    void Mexican_skin() { Dress(4); }
    void Viking_helmet() { Dress(5); }
    void Motorcycle_helmet() { Dress(6); }
    void Wizard_hat() { Dress(7); }
    void Fast_Chicken() { Dress(8); }
    void Space_helmet() { Dress(9); }
    void Shark_skin() { Dress(10); }

    void CheckClothes() { Dress(StoredSelection()); }

protected:
    void Start() override { CheckClothes(); }
};

}  // namespace rr
