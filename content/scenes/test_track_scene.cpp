/*
 * Builds a fixed course for the shared run rig. The rig and the swipe hints come first, then the
 * road and the obstacles under one Track object. The track gets the same z as the chicken, so the
 * distances along it count from the start wherever the origin is set.
 */
#include "content/scenes/test_track_scene.h"

#include "content/scenes/run_rig.h"
#include "content/templates/clothing.h"
#include "content/templates/model_attach.h"
#include "content/templates/obstacles.h"
#include "platform/engine_physics.h"
#include "platform/engine_scene.h"
#include "platform/engine_settings.h"
#include "runner/player_movement.h"
#include "vocabulary/layers.h"

namespace rr {

void BuildTestTrackScene(Scene& scene) {
    const double z0 = Settings::GetNumber("track.origin_z", 0);
    AddRunnerClothes(BuildRunRig(scene, z0).player->gameObject());
    AddControlTutorial(scene);

    GameObject& track = scene.CreateObject("Track");
    track.transform().SetPosition({0, 0, z0});
    GameObject& ground = track.CreateChild("Road");
    ground.SetLayer(layers::kGround);
    // The road is 1040 long and centred at 1000 / 2 - 20 = 480, so it reaches from 40 behind the
    // start to 1000 ahead. Being 1 thick and centred at -0.5, its top lies at height 0.
    ground.transform().SetLocalPosition({0, -0.5, kTrackLength / 2 - 20});
    auto& box = ground.AddComponent<BoxCollider>();
    box.size = {8, 1, static_cast<float>(kTrackLength + 40)};
    AttachModel(ground, "road", box.size);

    obstacles::LowBarrier(track, 1, kTrackLowZ);
    obstacles::HangingBar(track, 0, kTrackBarZ);
    obstacles::WallBarrier(track, 1, kTrackWallZ, kTrackWallLength);
    obstacles::LowBarrier(track, 0, kTrackSecondLowZ);
}

}  // namespace rr
