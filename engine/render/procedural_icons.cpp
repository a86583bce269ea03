// Icons as signed-distance-style coverage tests, supersampled 4x4 per pixel; see procedural_icons.h.
#include "engine/render/procedural_icons.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>

namespace rr {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// p in -1..1 with y up.
bool Inside(IconShape shape, glm::vec2 p) {
    const float r = glm::length(p);
    switch (shape) {
        case IconShape::Circle:
            return r <= 0.9f;
        case IconShape::Ring:
            return r <= 0.9f && r >= 0.62f;
        case IconShape::Star: {
            // Five points: the radius limit swings between outer and inner along the angle.
            const float a = std::atan2(p.x, p.y);
            const float sector = 2.0f * kPi / 5.0f;
            const float t =
                std::abs(std::fmod(a + 2.0f * kPi + sector * 0.5f, sector) - sector * 0.5f) / (sector * 0.5f);
            const float outer = 0.95f, inner = 0.4f;
            return r <= inner + (outer - inner) * std::pow(1.0f - t, 1.6f);
        }
        case IconShape::Heart: {
            const glm::vec2 q(p.x * 1.1f, p.y * 1.1f + 0.25f);
            const float v = q.x * q.x + q.y * q.y - 0.55f;
            return v * v * v - q.x * q.x * q.y * q.y * q.y <= 0.0f;
        }
        case IconShape::Pause:
            return std::abs(p.y) <= 0.7f && std::abs(p.x) >= 0.15f && std::abs(p.x) <= 0.55f;
        case IconShape::Play:
            return p.x >= -0.5f && p.x <= 0.75f && std::abs(p.y) <= (0.75f - p.x) * 0.62f;
    }
    return false;
}

}  // namespace

Bitmap MakeIcon(IconShape shape, int size) {
    const int n = std::clamp(size, 8, 512);
    Bitmap image{n, n, std::vector<uint8_t>(static_cast<size_t>(n) * n * 4, 255)};
    constexpr int kSub = 4;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const glm::vec2 p((x + (sx + 0.5f) / kSub) / n * 2.0f - 1.0f,
                                      1.0f - (y + (sy + 0.5f) / kSub) / n * 2.0f);
                    covered += Inside(shape, p) ? 1 : 0;
                }
            }
            image.rgba[(static_cast<size_t>(y) * n + x) * 4 + 3] = static_cast<uint8_t>(covered * 255 / (kSub * kSub));
        }
    }
    return image;
}

}  // namespace rr
