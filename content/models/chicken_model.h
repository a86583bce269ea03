// The player's chicken: a white low-poly hen on a seven-bone skeleton, modelled in its rest pose
// facing +z with its feet at the origin (body about 0.8 tall, 1.2 to the top of the comb).
// Clothing meshes built for the same bone indices follow its animation.
#pragma once

#include "platform/assets/mesh.h"
#include "platform/assets/skeleton.h"

namespace rr {

// Bone indices of the chicken skeleton, in the order they are added (names in comments).
enum ChickenBone : int {
    kChickenRoot = 0,   // "root", at the feet
    kChickenBody = 1,   // "body", centre of the torso
    kChickenHead = 2,   // "head", at the neck
    kChickenWingL = 3,  // "wing_l", the left (-x) shoulder
    kChickenWingR = 4,  // "wing_r"
    kChickenLegL = 5,   // "leg_l", the left hip
    kChickenLegR = 6,   // "leg_r"
};

struct ChickenModel {
    Mesh mesh;          // every vertex carries its ChickenBone
    Skeleton skeleton;  // rest transforms are translations to each joint
};

ChickenModel BuildChicken();

class MeshBuilder;
// A scaled ellipsoid tilted about x (degrees): the chicken, and what it wears, is made mostly of
// these.
void Ellipsoid(MeshBuilder& b, const glm::vec3& center, const glm::vec3& radii, float tiltX = 0.0f, int segments = 8,
               int rings = 6);

}  // namespace rr
