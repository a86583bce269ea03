// The chicken mesh and skeleton; see chicken_model.h.
#include "content/models/chicken_model.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/model_palette.h"
#include "platform/assets/mesh_builder.h"

namespace rr {

namespace {

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

// Draws at x in model space and sets no bone, so the caller must call SetBone first.
void Leg(MeshBuilder& b, float x) {
    b.SetColor(palette::kLegs);
    b.Cylinder({x, 0.17f, 0.0f}, 0.03f, 0.32f, 5);
    // Three toes splayed forward, one back.
    for (float yaw : {-30.0f, 0.0f, 30.0f}) {
        // The turn is applied before the move, so toes swing about the leg's axis: at yaw 30 the
        // toe's centre, 0.08 ahead, lands 0.04 to the side and 0.069 forward.
        b.PushTransform(At({x, 0.015f, 0.0f}) * glm::rotate(glm::mat4(1.0f), glm::radians(yaw), glm::vec3(0, 1, 0)));
        b.TaperedBox({0.0f, 0.0f, 0.08f}, {0.04f, 0.16f}, {0.03f, 0.14f}, 0.03f);
        b.PopTransform();
    }
    b.TaperedBox({x, 0.0f + 0.015f, -0.05f}, {0.035f, 0.08f}, {0.025f, 0.06f}, 0.03f);
}

// `side` is -1 for the left wing and 1 for the right. The ellipsoid spans 0.225 to 0.345 sideways,
// so its inner part sinks into the body (half-width 0.3) and leaves no gap.
void Wing(MeshBuilder& b, float side) {
    b.SetColor(palette::kWingWhite);
    // Flattened, tucked along the body, the tip raised toward the tail.
    Ellipsoid(b, {side * 0.285f, 0.55f, -0.04f}, {0.06f, 0.16f, 0.26f}, -14.0f, 8, 5);
    b.SetColor(palette::kChickenWhite);
    b.TaperedBox({side * 0.3f, 0.6f, -0.24f}, {0.05f, 0.12f}, {0.03f, 0.05f}, 0.14f, {0.0f, -0.04f});
}

}  // namespace

void Ellipsoid(MeshBuilder& b, const glm::vec3& center, const glm::vec3& radii, float tiltX, int segments, int rings) {
    glm::mat4 m = At(center) * glm::rotate(glm::mat4(1.0f), glm::radians(tiltX), glm::vec3(1, 0, 0));
    // Scaling comes first, then tilt, then the move, so the radii lie along the ellipsoid's own
    // axes. A negative tilt lifts the +z end: the body's -8 degrees raises its front by 0.36 * sin
    // 8, about 0.05.
    b.PushTransform(glm::scale(m, radii));
    b.UvSphere(glm::vec3(0.0f), 1.0f, segments, rings);
    b.PopTransform();
}

ChickenModel BuildChicken() {
    ChickenModel model;
    Skeleton& s = model.skeleton;
    // Bones must be added in ChickenBone order, since vertices refer to them by that index. Each
    // offset is from the parent joint: the head sits at 0.5 + 0.3 = 0.8 above the ground.
    const int root = s.AddBone("root", -1, glm::mat4(1.0f));
    const int body = s.AddBone("body", root, At({0.0f, 0.5f, 0.0f}));
    s.AddBone("head", body, At({0.0f, 0.3f, 0.16f}));
    s.AddBone("wing_l", body, At({-0.27f, 0.1f, 0.04f}));
    s.AddBone("wing_r", body, At({0.27f, 0.1f, 0.04f}));
    s.AddBone("leg_l", body, At({-0.12f, -0.18f, 0.0f}));
    s.AddBone("leg_r", body, At({0.12f, -0.18f, 0.0f}));

    MeshBuilder b;
    b.SetBone(kChickenBody).SetColor(palette::kChickenWhite);
    Ellipsoid(b, {0.0f, 0.53f, -0.02f}, {0.3f, 0.27f, 0.36f}, -8.0f);
    Ellipsoid(b, {0.0f, 0.5f, 0.14f}, {0.25f, 0.23f, 0.2f});  // breast
    // Tail: three feathers fanning up and back from the rump.
    for (float fan : {-28.0f, 0.0f, 28.0f}) {
        // The feather leans back 5 degrees first and then fans about z. Its box reaches almost
        // down to the pivot, so the three spread from one root.
        b.PushTransform(At({0.0f, 0.62f, -0.3f}) * glm::rotate(glm::mat4(1.0f), glm::radians(fan), glm::vec3(0, 0, 1)) *
                        glm::rotate(glm::mat4(1.0f), glm::radians(-5.0f), glm::vec3(1, 0, 0)));
        // Thinning toward the tip so the back faces tilt up into the light.
        b.TaperedBox({0.0f, 0.14f, 0.0f}, {0.11f, 0.16f}, {0.07f, 0.03f}, 0.3f, {0.0f, -0.03f});
        b.PopTransform();
    }
    // Stays on the body bone. It spans y 0.71 to 0.85, around the head joint at 0.8, so a turning
    // head keeps its base inside the neck.
    b.Cylinder({0.0f, 0.78f, 0.12f}, 0.11f, 0.14f, 7);  // neck

    b.SetBone(kChickenHead).SetColor(palette::kChickenWhite);
    Ellipsoid(b, {0.0f, 0.94f, 0.19f}, {0.16f, 0.17f, 0.17f});
    b.SetColor(palette::kComb);
    b.TaperedBox({0.0f, 1.12f, 0.26f}, {0.1f, 0.08f}, {0.07f, 0.05f}, 0.1f);
    b.TaperedBox({0.0f, 1.15f, 0.18f}, {0.12f, 0.09f}, {0.08f, 0.06f}, 0.14f);
    b.TaperedBox({0.0f, 1.13f, 0.1f}, {0.12f, 0.08f}, {0.08f, 0.05f}, 0.12f);
    b.TaperedBox({0.0f, 1.09f, 0.03f}, {0.09f, 0.06f}, {0.06f, 0.04f}, 0.08f);
    Ellipsoid(b, {0.0f, 0.83f, 0.33f}, {0.035f, 0.065f, 0.035f}, 0.0f, 6, 4);  // wattle
    b.SetColor(palette::kBeak);
    // The quarter turn about x points the cone's +y axis forward along +z.
    b.PushTransform(At({0.0f, 0.93f, 0.38f}) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)));
    b.Cone({0.0f, 0.0f, 0.0f}, 0.055f, 0.13f, 4);
    b.PopTransform();
    b.SetColor(palette::kEye);
    // Set into the cheeks so they do not stick out of the head seen from behind.
    for (float side : {-1.0f, 1.0f}) b.Box({side * 0.13f, 0.98f, 0.29f}, {0.03f, 0.055f, 0.045f});

    b.SetBone(kChickenWingL);
    Wing(b, -1.0f);
    b.SetBone(kChickenWingR);
    Wing(b, 1.0f);
    b.SetBone(kChickenLegL);
    Leg(b, -0.12f);
    b.SetBone(kChickenLegR);
    Leg(b, 0.12f);

    model.mesh = b.Build();
    return model;
}

}  // namespace rr
