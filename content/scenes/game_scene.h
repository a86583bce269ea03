// The game scene: the run rig on an endless road. The road, obstacle and coin spawners lay the
// world ahead of the chicken from the block maps and take it away behind; the world bends over
// the horizon. The setting "track.origin_z" moves the start (default 0).
#pragma once

namespace rr {

class Scene;

void BuildGameScene(Scene& scene);
// The game scene with the control tutorial, for the first run after the first launch: its road
// begins with a lesson block that asks for a lane change, a jump and a slide after the hints.
void BuildFirstLaunchGameScene(Scene& scene);

}  // namespace rr
