/*
 * Makes a template for each catalogue item and writes it into the matching field of a wardrobe.
 * AddRunnerClothes does this for a run's chicken, after pointing the wardrobe at the skinned mesh
 * found under the player.
 */
#include "content/templates/clothing.h"

#include "content/models/clothing_models.h"
#include "platform/engine_render.h"
#include "wardrobe/clothing_catalogue.h"
#include "wardrobe/game_chicken_clothes.h"

namespace rr {

namespace {

Template ClothingTemplate(const char* item) {
    // The name is copied into the function, which runs later, when the template is used.
    const std::string model = ClothingModelName(item);
    return {item, [model](GameObject& root) {
                auto& skin = root.AddComponent<SkinnedMeshRenderer>();
                skin.model = model;
                skin.castsShadow = false;
            }};
}

}  // namespace

void SetClothingTemplates(ChickenDresser& wardrobe) {
    const auto fields = wardrobe.Templates();
    for (int i = 0; i < ClothingCatalogue::kCount; ++i)
        *fields[static_cast<size_t>(i)] = ClothingTemplate(ClothingCatalogue::kItems[i]);
}

Game_Chicken_Clothes& AddRunnerClothes(GameObject& player) {
    auto& clothes = player.AddComponent<Game_Chicken_Clothes>();
    clothes.chicken_SkinMesh = player.GetComponentInChildren<SkinnedMeshRenderer>();
    SetClothingTemplates(clothes);
    return clothes;
}

}  // namespace rr
