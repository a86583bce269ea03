#include "wardrobe/chicken_dresser.h"

#include "platform/engine_report.h"
#include "platform/engine_store.h"
#include "vocabulary/pref_keys.h"
#include "wardrobe/clothing_catalogue.h"

namespace rr {

namespace {

// The skinned meshes of a clothing copy: on the copy itself and its active descendants.
void BindToSkeleton(GameObject& o, const SkinnedMeshRenderer& chicken) {
    for (const auto& component : o.components()) {
        if (auto* skin = dynamic_cast<SkinnedMeshRenderer*>(component.get())) {
            skin->bones = chicken.bones;
            skin->rootBone = chicken.rootBone;
        }
    }
    for (int i = 0; i < o.transform().childCount(); ++i) {
        GameObject& child = o.transform().GetChild(i)->gameObject();
        if (child.activeSelf()) BindToSkeleton(child, chicken);
    }
}

}  // namespace

int ChickenDresser::StoredSelection() {
    const int number = Prefs().GetInt(PrefKeys::kClothingNumber, ClothingCatalogue::kDefault);
    return ClothingCatalogue::IsItem(number) ? number : 0;
}

std::array<Template*, 10> ChickenDresser::Templates() {
    return {&Default_hat_p,       &Glasses_p,    &Headphones_p,   &Mexican_skin_p, &Viking_helmet_p,
            &Motorcycle_helmet_p, &Wizard_hat_p, &Fast_Chicken_p, &Space_helmet_p, &Shark_skin_p};
}

void ChickenDresser::AddClothes(const Template& clothes) {
    if (objectOnScene) Destroy(objectOnScene.get());
    // The copy stands where the chicken's mesh stands, under the same parent, so it is culled and
    // moved with the chicken; its vertices follow the chicken's bones.
    GameObject& copy = Instantiate(clothes, chicken_SkinMesh->transform().parent());
    objectOnScene = &copy;
    BindToSkeleton(copy, *chicken_SkinMesh);
}

void ChickenDresser::Dress(int number) {
    if (!ClothingCatalogue::IsItem(number) || !chicken_SkinMesh) return;
    AddClothes(*Templates()[static_cast<size_t>(number - 1)]);
    dressed_ = number;
}

void ChickenDresser::Report(rr::Report& report) const { report.Set("clothing", dressed_); }

}  // namespace rr
