// The clothing meshes; see clothing_models.h. Head measures: the head is a ball of radius about
// 0.17 at (0, 0.94, 0.19), the comb rises to 1.2, the beak points +z from z 0.38.
#include "content/models/clothing_models.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/chicken_model.h"
#include "platform/assets/mesh_builder.h"
#include "platform/assets/model_library.h"
#include "wardrobe/clothing_catalogue.h"

namespace rr {

namespace {

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 Turn(float degrees, const glm::vec3& axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}

constexpr glm::vec3 kX{1, 0, 0}, kZ{0, 0, 1};

// Like the other builders here, it gets a fresh MeshBuilder and so picks bone and colour before
// adding shapes. Positions are in the chicken's model space, not relative to the bone.
void DefaultHat(MeshBuilder& b) {
    b.SetBone(kChickenHead).SetColor(ColorHex(0x2F6FD6));
    b.Frustum({0.0f, 1.06f, 0.17f}, 0.175f, 0.13f, 0.1f, 10);
    // The dome is centred on the crown's top edge (1.06 + 0.05 = 1.11) with the same 0.13 radius,
    // so its lower half is hidden and the two surfaces meet.
    Ellipsoid(b, {0.0f, 1.11f, 0.17f}, {0.13f, 0.05f, 0.13f});
    b.SetColor(ColorHex(0xF4F1E8));
    b.TaperedBox({0.0f, 1.04f, 0.36f}, {0.28f, 0.2f}, {0.26f, 0.18f}, 0.025f);
    b.SetColor(ColorHex(0xE0262B));
    b.Box({0.0f, 1.16f, 0.17f}, {0.05f, 0.03f, 0.05f});
}

void Glasses(MeshBuilder& b) {
    b.SetBone(kChickenHead).SetColor(ColorHex(0x16161C));
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * 0.085f, 0.99f, 0.345f}, {0.13f, 0.09f, 0.025f});
        b.Box({side * 0.16f, 1.0f, 0.24f}, {0.02f, 0.025f, 0.2f});  // the arms back to the ears
    }
    b.Box({0.0f, 1.01f, 0.35f}, {0.06f, 0.02f, 0.02f});
    b.SetColor(ColorHex(0x3FD0F0));
    // The panes are smaller than the dark boxes, which leaves a rim, and reach z 0.365 against the
    // boxes' 0.3575, so the two faces do not flicker in one plane.
    for (float side : {-1.0f, 1.0f}) b.Box({side * 0.085f, 0.995f, 0.36f}, {0.1f, 0.06f, 0.01f});
}

void Headphones(MeshBuilder& b) {
    b.SetBone(kChickenHead).SetColor(ColorHex(0x2B2B33));
    // The band: short segments along an arc over the head, from ear to ear.
    for (int i = 0; i <= 8; ++i) {
        // Nine steps of 22.5 degrees run from -90 (left ear) over 0 (top, y 1.17) to 90 (right
        // ear). Turning each box by the opposite angle keeps its long side along the arc, and at
        // 0.09 long the boxes overlap their roughly 0.08 spacing.
        const float a = glm::radians(-90.0f + 22.5f * static_cast<float>(i));
        b.PushTransform(At({0.2f * std::sin(a), 0.96f + 0.21f * std::cos(a), 0.16f}) * Turn(-glm::degrees(a), kZ));
        b.Box({0, 0, 0}, {0.09f, 0.035f, 0.06f});
        b.PopTransform();
    }
    b.SetColor(ColorHex(0xE0262B));
    for (float side : {-1.0f, 1.0f}) {
        // Lays the cylinder's axis along x, so the cup's flat side faces the ear; its inner end at
        // 0.145 sinks into the head.
        b.PushTransform(At({side * 0.18f, 0.95f, 0.17f}) * Turn(90.0f, kZ));
        b.Cylinder({0, 0, 0}, 0.08f, 0.07f, 10);
        b.PopTransform();
    }
}

void MexicanSkin(MeshBuilder& b) {
    b.SetBone(kChickenHead).SetColor(ColorHex(0xE8B84A));
    b.Cylinder({0.0f, 1.08f, 0.17f}, 0.42f, 0.03f, 14);
    b.Frustum({0.0f, 1.16f, 0.17f}, 0.16f, 0.1f, 0.16f, 10);
    b.SetColor(ColorHex(0xD0342C));
    // The band is 0.005 wider than the crown's base, enough to show around it.
    b.Cylinder({0.0f, 1.1f, 0.17f}, 0.165f, 0.04f, 10);
    // The poncho: stripes of colour wrapped round the body.
    b.SetBone(kChickenBody);
    const glm::vec4 stripes[] = {ColorHex(0xD0342C), ColorHex(0xF2C230), ColorHex(0x2E9E58), ColorHex(0x2F6FD6)};
    for (int i = 0; i < 4; ++i) {
        b.SetColor(stripes[i]);
        // Each stripe starts at the height where the one above ends, but narrower: stripe 0 ends
        // at radius 0.255 and stripe 1 begins at 0.235. The upper hem therefore overhangs, and no
        // gap opens between colours.
        b.Frustum({0.0f, 0.72f - 0.08f * static_cast<float>(i), 0.0f}, 0.22f + 0.035f * static_cast<float>(i + 1),
                  0.2f + 0.035f * static_cast<float>(i), 0.08f, 10);
    }
}

void VikingHelmet(MeshBuilder& b) {
    b.SetBone(kChickenHead).SetColor(ColorHex(0x9AA1AA));
    Ellipsoid(b, {0.0f, 1.04f, 0.18f}, {0.185f, 0.14f, 0.185f});
    b.SetColor(ColorHex(0x8A5A2E));
    b.Cylinder({0.0f, 0.99f, 0.18f}, 0.19f, 0.05f, 12);
    b.SetColor(ColorHex(0xF2ECD8));
    for (float side : {-1.0f, 1.0f}) {
        // The angle changes sign with the side, so both horns point outward and up, 60 degrees
        // from upright.
        b.PushTransform(At({side * 0.17f, 1.06f, 0.18f}) * Turn(side * -60.0f, kZ));
        b.Cone({0, 0, 0}, 0.05f, 0.22f, 6);
        b.PopTransform();
    }
}

void MotorcycleHelmet(MeshBuilder& b) {
    b.SetBone(kChickenHead).SetColor(ColorHex(0xD8352B));
    // Reaches past the head ball on every side, while the beak, starting at z 0.38, still pokes
    // through the front at 0.40.
    Ellipsoid(b, {0.0f, 0.98f, 0.17f}, {0.22f, 0.23f, 0.23f}, 0.0f, 10, 8);
    b.SetColor(ColorHex(0xF7F3E8));
    b.Box({0.0f, 1.2f, 0.17f}, {0.05f, 0.03f, 0.4f});
    b.SetColor(ColorHex(0x1C2A3A));
    b.TaperedBox({0.0f, 0.92f, 0.37f}, {0.3f, 0.08f}, {0.32f, 0.08f}, 0.14f, {0.0f, -0.03f});
}

void WizardHat(MeshBuilder& b) {
    b.SetBone(kChickenHead).SetColor(ColorHex(0x5B3BB0));
    b.Cylinder({0.0f, 1.09f, 0.17f}, 0.3f, 0.025f, 12);
    // The cone leans its tip back 12 degrees. The yellow patches are added before the pop so that
    // they lean with it.
    b.PushTransform(At({0.0f, 1.1f, 0.15f}) * Turn(-12.0f, kX));
    b.Cone({0, 0, 0}, 0.17f, 0.48f, 10);
    b.SetColor(ColorHex(0xFFD23F));
    b.Box({0.07f, 0.12f, 0.12f}, {0.06f, 0.06f, 0.02f});
    b.Box({-0.05f, 0.25f, 0.085f}, {0.045f, 0.045f, 0.02f});
    b.PopTransform();
}

void FastChicken(MeshBuilder& b) {
    b.SetBone(kChickenHead).SetColor(ColorHex(0xE0262B));
    b.Cylinder({0.0f, 1.0f, 0.19f}, 0.172f, 0.05f, 12);  // the headband
    // The turn lifts the ends that point to -z. Both tails start at z 0.02, by the band's back
    // edge at 0.018, and differ only in how far back they run.
    b.PushTransform(At({0.0f, 1.0f, 0.0f}) * Turn(30.0f, kX));
    b.Box({0.05f, 0.0f, -0.05f}, {0.03f, 0.04f, 0.14f});  // its tails flying back
    b.Box({-0.05f, 0.0f, -0.06f}, {0.03f, 0.04f, 0.16f});
    b.PopTransform();
    // The cape, from the shoulders down over the back.
    b.SetBone(kChickenBody);
    b.PushTransform(At({0.0f, 0.78f, -0.08f}) * Turn(-25.0f, kX));
    b.TaperedBox({0.0f, -0.22f, -0.2f}, {0.5f, 0.03f}, {0.34f, 0.03f}, 0.5f);
    b.PopTransform();
    b.SetColor(ColorHex(0xFFD23F));  // a bolt on the breast
    b.PushTransform(At({0.0f, 0.55f, 0.35f}) * Turn(20.0f, kZ));
    b.Box({0, 0, 0}, {0.05f, 0.16f, 0.03f});
    b.PopTransform();
}

void SpaceHelmet(MeshBuilder& b) {
    b.SetBone(kChickenHead).SetColor(ColorHex(0xEEF1F5));
    b.Cylinder({0.0f, 0.78f, 0.17f}, 0.22f, 0.08f, 12);  // the collar
    // The shell behind the head, and the rim of the open visor: a closed ring round the face.
    Ellipsoid(b, {0.0f, 0.97f, 0.06f}, {0.25f, 0.26f, 0.2f});
    // 24 steps of 15 degrees close the circle; a 25th would repeat the first box. Boxes 0.075 long
    // overlap their 0.06 spacing. The shell ends at z 0.26, short of the face at 0.36, which stays
    // uncovered.
    for (int i = 0; i < 24; ++i) {
        const float degrees = 15.0f * static_cast<float>(i);
        const float a = glm::radians(degrees);
        b.PushTransform(At({0.23f * std::sin(a), 0.97f + 0.23f * std::cos(a), 0.28f}) * Turn(-degrees, kZ));
        b.Box({0, 0, 0}, {0.075f, 0.05f, 0.05f});
        b.PopTransform();
    }
    b.Box({0.0f, 1.2f, 0.12f}, {0.06f, 0.04f, 0.36f});
    b.SetColor(ColorHex(0x9AA1AA));
    b.Cylinder({0.12f, 1.22f, 0.05f}, 0.012f, 0.16f, 4);
    b.SetColor(ColorHex(0xE0262B));
    b.IcoSphere({0.12f, 1.4f, 0.05f}, 0.035f, 1);
}

void SharkSkin(MeshBuilder& b) {
    const glm::vec4 grey = ColorHex(0x6F8596);
    b.SetBone(kChickenBody).SetColor(grey);
    // Uses the body's own -8 degree tilt so both surfaces run alike. Slightly wider, longer at the
    // back and set 0.02 higher, it covers the back and sides while the white belly shows below.
    Ellipsoid(b, {0.0f, 0.55f, -0.04f}, {0.31f, 0.26f, 0.37f}, -8.0f);
    b.TaperedBox({0.0f, 0.86f, -0.1f}, {0.05f, 0.3f}, {0.02f, 0.06f}, 0.26f, {0.0f, -0.1f});  // the fin
    b.PushTransform(At({0.0f, 0.55f, -0.38f}) * Turn(90.0f, kX));
    b.TaperedBox({0.0f, 0.0f, 0.0f}, {0.04f, 0.2f}, {0.03f, 0.36f}, 0.16f);  // the tail
    b.PopTransform();
    // The hood: the shark's head over the chicken's, its teeth along the front.
    b.SetBone(kChickenHead).SetColor(grey);
    Ellipsoid(b, {0.0f, 1.04f, 0.17f}, {0.19f, 0.12f, 0.21f});
    b.SetColor(ColorHex(0xFFFFFF));
    for (int i = -2; i <= 2; ++i) {
        const float x = 0.06f * static_cast<float>(i);
        // The half turn points the teeth down. Outer teeth step back, z 0.35, 0.32, 0.29 from the
        // middle out, to follow the hood's rounded front.
        b.PushTransform(At({x, 0.955f, 0.35f - 0.03f * std::abs(static_cast<float>(i))}) * Turn(180.0f, kX));
        b.Cone({0, 0, 0}, 0.025f, 0.05f, 3);
        b.PopTransform();
    }
}

using Builder = void (*)(MeshBuilder&);
// Must stay in the order of ClothingCatalogue::kItems, because one index picks both the name and
// the builder. Too many entries fail to compile, but too few leave null pointers at the end.
constexpr Builder kBuilders[ClothingCatalogue::kCount] = {DefaultHat,   Glasses,          Headphones, MexicanSkin,
                                                          VikingHelmet, MotorcycleHelmet, WizardHat,  FastChicken,
                                                          SpaceHelmet,  SharkSkin};

}  // namespace

std::string ClothingModelName(const std::string& item) { return "clothing_" + item; }

void RegisterClothingModels() {
    for (int i = 0; i < ClothingCatalogue::kCount; ++i) {
        // Copied out so that the loader holds the function itself and not the loop's index, which
        // is gone by the time the loader may run.
        const Builder build = kBuilders[i];
        ModelLibrary::RegisterSkinned(ClothingModelName(ClothingCatalogue::kItems[i]), [build] {
            // One static serves all the items, since they share this lambda: the chicken is built
            // once, at the first load, and only its skeleton is kept. Each model gets its own
            // copy.
            static const Skeleton skeleton = BuildChicken().skeleton;
            MeshBuilder b;
            build(b);
            return SkinnedModel{b.Build(), skeleton};
        });
    }
}

}  // namespace rr
