#include "content/scenes/app_icon_scene.h"

#include "content/animations/chicken_animations.h"
#include "platform/engine_camera.h"
#include "platform/engine_render.h"
#include "platform/engine_scene.h"

namespace rr {

void BuildAppIconScene(Scene& scene) {
    // Close in front of the chicken and a little above, so head and body fill the square with a
    // margin that a round or squircle mask leaves alone.
    GameObject& camera = scene.CreateObject("MainCamera");
    camera.transform().SetPosition({0, 1.0, 2.3});
    camera.transform().SetLocalEulerAngles({8, 180, 0});
    camera.AddComponent<Camera>().fieldOfView = 40;
    scene.CreateObject("Sun").AddComponent<DirectionalLight>().direction = {0.35f, -1.0f, -0.6f};

    GameObject& model = scene.CreateObject("ChickenModel");
    model.transform().SetLocalEulerAngles({0, -20, 0});
    auto& skin = model.AddComponent<SkinnedMeshRenderer>();
    skin.model = "chicken";
    skin.rootBone = &model.transform();
    skin.bones = AddChickenBones(model);
}

}  // namespace rr
