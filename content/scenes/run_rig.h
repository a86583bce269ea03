// Everything a run needs besides the road: the chicken with its attachments in the order the
// runner looks them up, the run manager and its panels, the sound player, the advert pacers,
// the swipe reader, the cameras and the light. The test track and the game scene share it.
#pragma once

#include "platform/engine_scene.h"

namespace rr {

class PlayerMovement;
class MenuManager;

struct RunRig {
    PlayerMovement* player = nullptr;
    MenuManager* manager = nullptr;
};

// The chicken starts at z = `startZ` in the middle lane.
RunRig BuildRunRig(Scene& scene, double startZ);

// The blinking swipe hints that open a run, on a canvas of their own below the run's.
void AddControlTutorial(Scene& scene);

}  // namespace rr
