// The wheel's models; see wheel_models.h.
#include "content/models/wheel_models.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/mesh_builder.h"
#include "platform/assets/model_library.h"
#include "wheel/fortune_wheel_manager.h"

namespace rr {

namespace {

constexpr float kThickness = 0.12f;
constexpr int kSlices = 6;  // flat steps along each sector's outer edge

Mesh Sector() {
    MeshBuilder b;
    b.SetColor(ColorHex(0xFFFFFF));  // the renderer's tint gives each sector its colour
    const float half = glm::radians(15.0f);
    const glm::vec3 front{0, 0, kThickness / 2}, back{0, 0, -kThickness / 2};
    for (int i = 0; i < kSlices; ++i) {
        const float a0 = -half + 2 * half * static_cast<float>(i) / kSlices;
        const float a1 = -half + 2 * half * static_cast<float>(i + 1) / kSlices;
        const glm::vec3 p0{-std::sin(a0) * kWheelRadius, std::cos(a0) * kWheelRadius, 0};
        const glm::vec3 p1{-std::sin(a1) * kWheelRadius, std::cos(a1) * kWheelRadius, 0};
        b.Triangle(front, p0 + front, p1 + front);
        b.Quad(p1 + back, p1 + front, p0 + front, p0 + back);
    }
    return b.Build();
}

// Seven-segment digits: which of the segments a (top) to g (middle) each digit lights.
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// A glyph's bar: centre and size in the glyph's own frame (x along the text, y up the glyph).
struct Bar {
    glm::vec2 centre, size;
};

// The bars of a digit `w` wide and `h` tall with its lower left corner at (x, 0).
void Digit(std::vector<Bar>& bars, int digit, float x, float w, float h) {
    const float t = w * 0.24f;
    const unsigned char on = kSegments[digit];
    const auto bar = [&](int segment, glm::vec2 centre, glm::vec2 size) {
        if (on & (1u << segment)) bars.push_back({centre + glm::vec2(x, 0), size});
    };
    bar(0, {w / 2, h - t / 2}, {w, t});
    bar(1, {w - t / 2, h * 0.75f}, {t, h / 2});
    bar(2, {w - t / 2, h * 0.25f}, {t, h / 2});
    bar(3, {w / 2, t / 2}, {w, t});
    bar(4, {t / 2, h * 0.25f}, {t, h / 2});
    bar(5, {t / 2, h * 0.75f}, {t, h / 2});
    bar(6, {w / 2, h / 2}, {w, t});
}

// The prize's digits across the sector, standing on their base toward the hub: the sector under
// the pointer shows its prize upright.
Mesh PrizeLabel(int prize) {
    const std::string digits = std::to_string(prize);
    constexpr float w = 0.15f, h = 0.3f, step = 0.19f, baseline = 1.55f;
    const float length = step * static_cast<float>(digits.size()) - (step - w);
    std::vector<Bar> bars;
    for (size_t i = 0; i < digits.size(); ++i) Digit(bars, digits[i] - '0', step * static_cast<float>(i), w, h);
    MeshBuilder b;
    b.SetColor(ColorHex(0xFFFFFF));
    // The wheel is seen from its front with local +x on the viewer's left: the text runs along
    // local -x and the glyphs' tops point out along local +y, so the digits read upright, not
    // mirrored. Only bar centres are placed, so every box keeps its outward faces.
    for (const Bar& bar : bars)
        b.Box({length / 2 - bar.centre.x, baseline + bar.centre.y, kThickness / 2 + 0.02f},
              {bar.size.x, bar.size.y, 0.03f});
    return b.Build();
}

Mesh Hub() {
    MeshBuilder b;
    b.SetColor(ColorHex(0xFFC43A));
    b.PushTransform(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {1, 0, 0}));
    b.Cylinder({0, 0.1f, 0}, 0.42f, 0.2f, 16);
    b.SetColor(ColorHex(0xE89A12));
    b.Cylinder({0, 0.22f, 0}, 0.2f, 0.06f, 12);
    b.PopTransform();
    return b.Build();
}

Mesh Rim() {
    MeshBuilder b;
    constexpr int kBulbs = 24;
    for (int i = 0; i < kBulbs; ++i) {
        const float a = glm::radians(360.0f * static_cast<float>(i) / kBulbs);
        const glm::vec3 at{std::sin(a) * (kWheelRadius + 0.12f), std::cos(a) * (kWheelRadius + 0.12f), 0.0f};
        b.SetColor(ColorHex(0x7A2E1E));
        b.PushTransform(glm::translate(glm::mat4(1.0f), at) * glm::rotate(glm::mat4(1.0f), -a, {0, 0, 1}));
        b.Box({0, 0, 0}, {0.62f, 0.26f, 0.2f});
        b.PopTransform();
        b.SetColor(i % 2 ? ColorHex(0xFFF3B0) : ColorHex(0xFFC43A));
        b.IcoSphere(at + glm::vec3(0, 0, 0.12f), 0.07f, 1);
    }
    return b.Build();
}

Mesh Pointer() {
    MeshBuilder b;
    b.SetColor(ColorHex(0xE0262B));
    const glm::vec3 tip{0, -0.35f, 0.2f}, left{-0.22f, 0.15f, 0.2f}, right{0.22f, 0.15f, 0.2f};
    const glm::vec3 depth{0, 0, -0.2f};
    b.Triangle(tip, right, left);
    b.Quad(left, right, right + depth, left + depth);
    b.Quad(tip, left, left + depth, tip + depth);
    b.Quad(right, tip, tip + depth, right + depth);
    b.SetColor(ColorHex(0xFFC43A));
    b.IcoSphere({0, 0.2f, 0.2f}, 0.1f, 1);
    return b.Build();
}

Mesh Stand() {
    MeshBuilder b;
    b.SetColor(ColorHex(0x8A5A2E));
    b.TaperedBox({0, -3.6f, -0.3f}, {1.6f, 0.6f}, {0.4f, 0.3f}, 2.4f);
    b.SetColor(ColorHex(0xB07A45));
    b.Box({0, -3.7f, -0.3f}, {3.4f, 0.25f, 1.2f});
    return b.Build();
}

}  // namespace

std::string WheelPrizeModelName(int prize) { return "wheel_prize_" + std::to_string(prize); }

void RegisterWheelModels() {
    ModelLibrary::Register("wheel_sector", Sector);
    // One label for each prize, however many sectors pay it.
    const std::set<int> prizes(FortuneWheelManager::kPrizes.begin(), FortuneWheelManager::kPrizes.end());
    for (int prize : prizes) ModelLibrary::Register(WheelPrizeModelName(prize), [prize] { return PrizeLabel(prize); });
    ModelLibrary::Register("wheel_hub", Hub);
    ModelLibrary::Register("wheel_rim", Rim);
    ModelLibrary::Register("wheel_pointer", Pointer);
    ModelLibrary::Register("wheel_stand", Stand);
}

}  // namespace rr
