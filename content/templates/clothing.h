// The clothing templates and the wardrobes that use them: each template makes the item's
// skinned mesh, which a wardrobe binds to the chicken it dresses.
#pragma once

namespace rr {

class ChickenDresser;
class Game_Chicken_Clothes;
class GameObject;

// Sets the ten template fields of a wardrobe, in catalogue order.
void SetClothingTemplates(ChickenDresser& wardrobe);

// Dresses a run's chicken from the stored selection when the scene starts: a game scene adds
// this to its "Player" once its rig is built.
Game_Chicken_Clothes& AddRunnerClothes(GameObject& player);

}  // namespace rr
