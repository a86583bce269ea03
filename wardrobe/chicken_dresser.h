// What the menu's and the game's wardrobes share: the ten clothing templates and the dressing of
// a chicken with a copy of one, its skinned meshes bound to the chicken's skeleton so the
// clothing follows every clip the chicken plays.
#pragma once

#include <array>

#include "platform/engine_render.h"

namespace rr {

class ChickenDresser : public Component {
public:
    SkinnedMeshRenderer* chicken_SkinMesh = nullptr;  // scene: the chicken's body mesh
    Ref<GameObject> objectOnScene;                    // the clothing copy now worn
    // The templates, in catalogue order (scene).
    Template Default_hat_p, Glasses_p, Headphones_p, Mexican_skin_p, Viking_helmet_p, Motorcycle_helmet_p, Wizard_hat_p,
        Fast_Chicken_p, Space_helmet_p, Shark_skin_p;

    // The ten template fields, in catalogue order.
    std::array<Template*, 10> Templates();
    // Replaces the worn copy with a copy of `clothes`.
    void AddClothes(const Template& clothes);
    // The item a stored selection chooses: an absent key (or one holding text) the default, a
    // number 1 to 10 that item, anything else none (0).
    static int StoredSelection();
    // The item now worn, 0 for none.
    int dressedNumber() const { return dressed_; }

    void Report(rr::Report& report) const override;

protected:
    // Dresses item `number` (1 to 10); anything else is ignored.
    void Dress(int number);

private:
    int dressed_ = 0;
};

}  // namespace rr
