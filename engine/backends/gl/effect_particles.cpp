// Particle effect billboards; see effect_particles.h.
#include "engine/backends/gl/effect_particles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace rr {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A value in [0, 1) that depends only on the particle and the channel.
float Noise(int64_t particle, uint32_t channel) {
    // The SplitMix64 mixing steps: unsigned multiplication wraps by definition, so neighbouring
    // particles and channels give unrelated values that repeat exactly from frame to frame.
    uint64_t z = static_cast<uint64_t>(particle) * 0x9E3779B97F4A7C15ULL + channel * 0xD1B54A32D192ED03ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is 1 - 2^-24 and
    // never rounds up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ULL << 24);
}

// Stretches the noise to [-1, 1).
float Signed(int64_t particle, uint32_t channel) { return Noise(particle, channel) * 2.0f - 1.0f; }

glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

void Flame(const EffectState& e, const glm::dvec3& origin, std::vector<Particle>& out) {
    constexpr float kRate = 70.0f;  // discs per second
    constexpr float kLife = 0.3f;
    const glm::vec4 hot(1.0f, 0.95f, 0.65f, 1.0f);
    const glm::vec4 ember(0.85f, 0.18f, 0.05f, 1.0f);
    // Disc k is born at k / kRate seconds, so the live discs are a range of k. At age 1.05 newest
    // is floor(73.5) = 73 and oldest is floor(52.5) + 1 = 53, giving 21 discs. Early on, oldest is
    // held at 0, as no disc is born before the effect starts.
    const auto newest = static_cast<int64_t>(std::floor(e.age * kRate));
    const int64_t oldest = std::max<int64_t>(0, static_cast<int64_t>(std::floor((e.age - kLife) * kRate)) + 1);
    for (int64_t k = newest; k >= oldest; --k) {
        const float t = e.age - static_cast<float>(k) / kRate;
        const float u = std::clamp(t / kLife, 0.0f, 1.0f);
        // Drawn from k alone, so a disc keeps its velocity for its whole life and its path is
        // simply velocity times its own age.
        const glm::vec3 velocity(Signed(k, 1) * 0.35f, -3.4f - Noise(k, 2) * 1.2f, -1.6f + Signed(k, 3) * 0.4f);
        Particle p;
        p.position = origin + glm::dvec3(velocity * t);
        p.size = 0.16f + 0.34f * u;
        // Two ramps that meet at the effect's colour when u is 0.15, so there is no jump where one
        // takes over from the other.
        p.color = u < 0.15f ? Mix(hot, e.color, u / 0.15f) : Mix(e.color, ember, (u - 0.15f) / 0.85f);
        // Set after the mix, which blends alpha as well and would otherwise decide the fade.
        p.color.a = 0.6f * std::pow(1.0f - u, 1.2f);
        p.shape = ParticleShape::SoftDisc;
        p.additive = 1.0f;
        out.push_back(p);
    }
    Particle glow;
    glow.position = origin;
    // Flickers between 0.22 and 0.30 with age.
    glow.size = 0.26f + 0.04f * std::sin(e.age * 40.0f);
    glow.color = hot;
    glow.color.a = 0.8f;
    glow.additive = 1.0f;
    out.push_back(glow);
}

void Sparkle(const EffectState& e, const glm::dvec3& origin, std::vector<Particle>& out) {
    constexpr int kStars = 10;
    // Keeps the division below defined when the duration is zero.
    const float duration = std::max(e.duration, 1e-3f);
    const float u = std::clamp(e.age / duration, 0.0f, 1.0f);
    if (u >= 1.0f) return;
    // Halfway through the burst (u = 0.5) the stars have already covered 0.75 of their way.
    const float reach = 1.0f - (1.0f - u) * (1.0f - u);  // eases out
    const glm::vec4 bright = Mix(e.color, glm::vec4(1.0f), 0.15f);
    for (int i = 0; i < kStars; ++i) {
        // Gives each burst its own block of ids: burst 2 uses 20 to 29, so its scatter shares no
        // noise input with burst 1.
        const int64_t id = static_cast<int64_t>(e.burst) * kStars + i;
        // Spread round the circle facing the camera, biased upward.
        const float angle = (static_cast<float>(i) + Noise(id, 1) * 0.8f) / kStars * kTau;
        // Used as a distance: `reach` ends at 1, so a star stops at 0.7 to 1.2 times the length of
        // `dir`.
        const float speed = 0.7f + 0.5f * Noise(id, 2);
        const glm::vec3 dir(std::cos(angle), std::sin(angle) * 0.8f + 0.35f, Signed(id, 3) * 0.4f);
        Particle p;
        p.position = origin + glm::dvec3(dir * speed * reach);
        p.size = (0.2f + 0.1f * Noise(id, 4)) * (1.0f - 0.45f * u);
        p.color = bright;
        p.color.a = 1.0f - u * u;
        p.shape = ParticleShape::Star;
        p.additive = 0.2f;
        p.rotation = Noise(id, 5) * kTau + u * 4.0f;
        out.push_back(p);
    }
    if (!e.flash) return;
    Particle flash;
    flash.position = origin;
    flash.size = 0.9f * (1.0f - u);
    flash.color = bright;
    flash.color.a = 0.8f * (1.0f - u);
    flash.additive = 1.0f;
    out.push_back(flash);
}

// Has no end of its own and does not read `duration`: the stars circle for as long as the caller
// keeps appending them.
void Stars(const EffectState& e, const glm::dvec3& origin, std::vector<Particle>& out) {
    constexpr int kStars = 4;
    constexpr float kRadius = 0.38f;
    for (int i = 0; i < kStars; ++i) {
        // Stars sit a quarter turn apart and go round once in about 1.57 seconds (2 pi / 4).
        const float angle = e.age * 4.0f + static_cast<float>(i) * kTau / kStars;
        Particle p;
        // The 1.7 per star shifts the phase, so they bob out of step.
        p.position = origin + glm::dvec3(std::cos(angle) * kRadius, 0.06f * std::sin(e.age * 7.0f + i * 1.7f),
                                         std::sin(angle) * kRadius);
        p.size = 0.26f;
        p.color = e.color;
        p.shape = ParticleShape::Star;
        p.rotation = e.age * 3.0f + static_cast<float>(i);
        out.push_back(p);
    }
}

}  // namespace

void AppendEffectParticles(const EffectState& effect, const glm::dvec3& origin, std::vector<Particle>& out) {
    switch (effect.kind) {
        case ParticleEffect::Kind::Flame:
            Flame(effect, origin, out);
            break;
        case ParticleEffect::Kind::Sparkle:
            Sparkle(effect, origin, out);
            break;
        case ParticleEffect::Kind::Stars:
            Stars(effect, origin, out);
            break;
    }
}

}  // namespace rr
