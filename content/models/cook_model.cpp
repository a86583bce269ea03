// The big cook; see cook_model.h. Built facing -z: "front" below means smaller z.
#include "content/models/cook_model.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/model_palette.h"
#include "platform/assets/mesh_builder.h"

namespace rr {

namespace {

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

// An ellipsoid: round parts of a low-poly figure.
void Ellipsoid(MeshBuilder& b, const glm::vec3& center, const glm::vec3& radii, int segments = 10, int rings = 7) {
    b.PushTransform(glm::scale(At(center), radii));
    b.UvSphere(glm::vec3(0.0f), 1.0f, segments, rings);
    b.PopTransform();
}

void Arm(MeshBuilder& b, float side) {
    // The sleeve hangs from the shoulder, slanting out; the hand pokes out of the cuff.
    b.PushTransform(At({side * 1.02f, 2.75f, 0.0f}) *
                    glm::rotate(glm::mat4(1.0f), glm::radians(side * 14.0f), glm::vec3(0, 0, 1)));
    b.SetColor(palette::kCookCoat);
    Ellipsoid(b, {0.0f, -0.05f, 0.0f}, {0.3f, 0.3f, 0.3f}, 8, 6);
    b.Frustum({0.0f, -0.55f, 0.0f}, 0.22f, 0.27f, 1.0f, 8);
    b.SetColor(palette::kCookSkin);
    Ellipsoid(b, {0.0f, -1.15f, 0.0f}, {0.18f, 0.2f, 0.18f}, 8, 5);
    b.PopTransform();
}

}  // namespace

Mesh BuildBigCook() {
    MeshBuilder b;
    // Shoes and trousers.
    for (float side : {-1.0f, 1.0f}) {
        b.SetColor(palette::kCookShoes).Box({side * 0.42f, 0.13f, -0.12f}, {0.5f, 0.26f, 0.78f});
        b.SetColor(palette::kCookTrousers).Frustum({side * 0.42f, 0.9f, 0.0f}, 0.24f, 0.3f, 1.3f, 8);
    }
    // The coat: a round belly, a double row of buttons, a red neckerchief.
    b.SetColor(palette::kCookCoat);
    Ellipsoid(b, {0.0f, 2.15f, 0.0f}, {1.0f, 1.05f, 0.72f}, 12, 8);
    b.Frustum({0.0f, 1.55f, 0.0f}, 0.95f, 0.9f, 0.5f, 12);
    b.SetColor(palette::kCookButton);
    for (float x : {-0.22f, 0.22f}) {
        for (float y : {1.75f, 2.15f, 2.55f})
            b.Box({x, y, -0.72f + (y - 2.15f) * (y - 2.15f) * 0.55f}, {0.1f, 0.1f, 0.08f});
    }
    b.SetColor(palette::kCookScarf);
    b.Frustum({0.0f, 3.0f, 0.0f}, 0.5f, 0.42f, 0.22f, 10);
    b.TaperedBox({0.0f, 2.78f, -0.5f}, {0.18f, 0.06f}, {0.3f, 0.08f}, 0.3f);
    Arm(b, -1.0f);
    Arm(b, 1.0f);

    // Head: a round face with rosy cheeks, a big nose, a curled moustache and small eyes.
    b.SetColor(palette::kCookSkin);
    Ellipsoid(b, {0.0f, 3.45f, 0.0f}, {0.5f, 0.5f, 0.46f}, 10, 8);
    Ellipsoid(b, {0.0f, 3.4f, -0.5f}, {0.12f, 0.1f, 0.1f}, 6, 4);
    b.SetColor(palette::kCookCheeks);
    for (float side : {-1.0f, 1.0f}) Ellipsoid(b, {side * 0.27f, 3.33f, -0.34f}, {0.1f, 0.07f, 0.06f}, 6, 4);
    b.SetColor(palette::kCookHair);
    for (float side : {-1.0f, 1.0f}) {
        b.PushTransform(At({side * 0.16f, 3.24f, -0.44f}) *
                        glm::rotate(glm::mat4(1.0f), glm::radians(side * -18.0f), glm::vec3(0, 0, 1)));
        Ellipsoid(b, glm::vec3(0.0f), {0.2f, 0.06f, 0.06f}, 6, 4);
        b.PopTransform();
    }
    b.SetColor(palette::kEye);
    for (float side : {-1.0f, 1.0f}) b.Box({side * 0.17f, 3.58f, -0.43f}, {0.07f, 0.1f, 0.05f});
    b.SetColor(palette::kCookHair);
    for (float side : {-1.0f, 1.0f}) b.Box({side * 0.17f, 3.7f, -0.43f}, {0.16f, 0.04f, 0.05f});

    // The toque: a band, a tall body, and a puffed top.
    b.SetColor(palette::kCookCoat);
    b.Cylinder({0.0f, 3.95f, 0.0f}, 0.46f, 0.2f, 12);
    b.Frustum({0.0f, 4.3f, 0.0f}, 0.44f, 0.56f, 0.6f, 12);
    Ellipsoid(b, {0.0f, 4.7f, 0.0f}, {0.66f, 0.3f, 0.62f}, 12, 6);
    for (float x : {-0.3f, 0.0f, 0.3f}) Ellipsoid(b, {x, 4.78f, -0.05f}, {0.26f, 0.22f, 0.26f}, 8, 5);

    // A frying pan hanging from the right hand (+x), its face turned to the runner.
    b.SetColor(palette::kPanHandle).Box({1.3f, 1.3f, -0.05f}, {0.1f, 0.55f, 0.08f});
    b.PushTransform(At({1.3f, 0.72f, -0.05f}) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)));
    b.SetColor(palette::kPan).Cylinder(glm::vec3(0.0f), 0.34f, 0.07f, 12);
    b.PopTransform();
    return b.Build();
}

}  // namespace rr
