/*
 * Lays out the farmyard around the origin, with the camera on the +z side and the scenery running
 * away towards -z. The caller gets pointers to the chicken, its animator and the camera's
 * transform, and builds on them: the menu adds its intro, the first launch sets a dance flag.
 */
#include "content/scenes/farm_backdrop.h"

#include "content/animations/chicken_animations.h"
#include "content/animations/menu_chicken_animations.h"
#include "content/templates/model_attach.h"
#include "frontend/mm_player.h"
#include "platform/engine_camera.h"
#include "platform/engine_render.h"

namespace rr {

namespace {

void Prop(Scene& scene, const char* name, const char* model, DVec3 at, Vec3 size, float yaw = 0) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(at);
    o.transform().SetLocalEulerAngles({0, yaw, 0});
    AttachModel(o, model, size);
}

}  // namespace

FarmBackdrop BuildFarmBackdrop(Scene& scene) {
    // The camera stands in front of the chicken, looking back down the road at it.
    GameObject& camera = scene.CreateObject("MainCamera");
    camera.transform().SetPosition({0, 1.6, 4.9});
    // Yaw 180 turns the view towards -z. With a pitch of 10 degrees the line of sight drops 4.9 *
    // tan(10) = 0.86 on its way to the origin and passes about 0.74 above the ground there.
    camera.transform().SetLocalEulerAngles({10, 180, 0});
    camera.AddComponent<Camera>().fieldOfView = 50;
    scene.CreateObject("Sun").AddComponent<DirectionalLight>().direction = {0.35f, -1.0f, -0.6f};

    GameObject& road = scene.CreateObject("Road");
    road.transform().SetPosition({0, -0.5, -40});
    AttachModel(road, "road", {8, 1, 100});
    Prop(scene, "Barn", "barn", {-7.5, 0, -16}, {6, 5, 7}, 20);
    Prop(scene, "TreeLeft", "tree", {-4.6, 0, -5}, {2.2f, 4, 2.2f});
    Prop(scene, "TreeRight", "tree", {5.2, 0, -9}, {2.6f, 5, 2.6f});
    Prop(scene, "TreeFar", "tree", {8.5, 0, -24}, {3, 6, 3});
    Prop(scene, "CloudLeft", "cloud", {-6, 7.5, -30}, {6, 2, 3});
    Prop(scene, "CloudRight", "cloud", {9, 9, -40}, {8, 2.5f, 4});

    GameObject& chicken = scene.CreateObject("MenuChicken");
    static_assert(MM_Player::kModelChild == 0, "the model is the menu chicken's first child");
    // Must stay the first child made under MenuChicken; the assertion checks only the constant,
    // not this order.
    GameObject& model = chicken.CreateChild("ChickenModel");
    auto& animator = model.AddComponent<Animator>();
    animator.SetController(MenuChickenController());
    auto& skin = model.AddComponent<SkinnedMeshRenderer>();
    skin.model = "chicken";
    skin.rootBone = &model.transform();
    // The bones hang under the model, where the menu's intro looks up the wings by name.
    skin.bones = AddChickenBones(model);
    return {&chicken, &animator, &camera.transform()};
}

}  // namespace rr
