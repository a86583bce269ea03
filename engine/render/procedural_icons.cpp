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
        case IconShape::Speaker: {
            // A box with a cone opening to the right.
            const bool box = p.x >= -0.8f && p.x <= -0.35f && std::abs(p.y) <= 0.28f;
            const bool cone = p.x >= -0.4f && p.x <= 0.15f && std::abs(p.y) <= 0.28f + (p.x + 0.4f) * 0.95f;
            return box || cone;
        }
        case IconShape::Waves: {
            // Two arcs to the right of the speaker's cone.
            const glm::vec2 q(p.x + 0.2f, p.y);
            const float d = glm::length(q);
            const bool right = q.x > 0 && std::abs(q.y) < q.x * 1.1f;
            return right && ((d >= 0.5f && d <= 0.62f) || (d >= 0.76f && d <= 0.88f));
        }
        case IconShape::Cross: {
            const float a = std::abs(p.x - p.y) * 0.7071f, b = std::abs(p.x + p.y) * 0.7071f;
            return std::max(std::abs(p.x), std::abs(p.y)) <= 0.75f && (a <= 0.13f || b <= 0.13f);
        }
        case IconShape::Gear: {
            const float a = std::atan2(p.y, p.x);
            const float tooth = std::cos(a * 8.0f) > 0.2f ? 0.9f : 0.7f;
            return r <= tooth && r >= 0.3f;
        }
        case IconShape::Rays: {
            // Twelve soft wedges: coverage thins with the radius so the glow fades out.
            const float a = std::atan2(p.y, p.x);
            const float wedge = std::cos(a * 6.0f);
            return r <= 0.98f && wedge > 0.35f + r * 0.4f;
        }
    }
    return false;
}

}  // namespace

Bitmap MakeIcon(IconShape shape, int size, float degrees) {
    const float turn = degrees * kPi / 180.0f;
    const float c = std::cos(turn), sn = std::sin(turn);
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
                    // Turning the icon by +degrees samples the upright shape at -degrees.
                    const glm::vec2 upright(c * p.x + sn * p.y, -sn * p.x + c * p.y);
                    covered += Inside(shape, upright) ? 1 : 0;
                }
            }
            image.rgba[(static_cast<size_t>(y) * n + x) * 4 + 3] = static_cast<uint8_t>(covered * 255 / (kSub * kSub));
        }
    }
    return image;
}

}  // namespace rr
