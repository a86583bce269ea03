// The chicken's animation: bone objects made from the chicken skeleton, its clips and the state
// machine that the runner's parameters drive (see runner/player_movement.cpp).
//
// Axes as the chicken stands: +x to its right, +y up, +z ahead; the camera looks on from behind
// and above, so leans (rolls about z) and wing spreads (rolls of the wings) read best.
#pragma once

#include <memory>
#include <vector>

#include "platform/assets/animation_clip.h"
#include "platform/assets/animator_controller.h"
#include "platform/engine_object.h"

namespace rr {

// Makes the skeleton's bones ("root", "body", "head", "wing_l", "wing_r", "leg_l", "leg_r") as a
// hierarchy of child objects under `model`, each at its rest position, and returns their
// transforms in ChickenBone order (what a SkinnedMeshRenderer's `bones` takes).
std::vector<Transform*> AddChickenBones(GameObject& model);

// The chicken's state machine, shared by every chicken: states run, jump, fast_fall, hop_left,
// hop_right, slide, hit, smash, flight, fly_left, fly_right, surprise, landing.
std::shared_ptr<const AnimatorController> ChickenController();

// Keys both wings of a chicken clip at a spread angle: the left one rolls by -left, the right
// one by +right.
void Wings(AnimationClip& c, float t, float left, float right);

// Registers the clips ChickenController() plays ("chicken_run", ...).
void RegisterChickenClips();

}  // namespace rr
