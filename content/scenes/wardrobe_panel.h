// The main menu's wardrobe panel: the coin total, the way back, and a card per clothing item
// with its price and buy control or its select control, over the menu chicken who wears the
// chosen item; and the menu's wardrobe (Chicken_Clothes) that dresses it.
#pragma once

namespace rr {

class Scene;
class GameObject;
class MM_Manager;
class SkinnedMeshRenderer;
class Transform;

// Returns the panel, hidden; `chicken` is the menu chicken's body mesh, `camera` the menu's camera
// (moved while the panel shows so the chicken stands above the cards).
GameObject& BuildShopPanel(Scene& scene, MM_Manager& manager, SkinnedMeshRenderer& chicken, Transform& camera);

}  // namespace rr
