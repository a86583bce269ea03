// The billboards of the game's particle effects, generated afresh every frame from the effect's
// age alone (no simulation state), so a frame looks the same however it was reached:
//   Flame    a stream of additive orange discs pouring down and back from the nozzle, hot yellow
//            at the nozzle, fading to red;
//   Sparkle  gold stars bursting out from the point and fading over `duration`;
//   Stars    four yellow stars circling above the point (the dizzy chicken's head).
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "../../engine_only.h"
#include "engine/render/render_types.h"
#include "platform/engine_effects.h"

namespace rr {

struct EffectState {
    ParticleEffect::Kind kind = ParticleEffect::Kind::Sparkle;
    glm::vec4 color{1.0f};
    float age = 0.0f;       // seconds since Play
    float duration = 0.5f;  // of a burst
    int burst = 0;          // varies the scatter from one play to the next
    bool flash = true;      // a sparkle's bright disc
};

// Appends the effect's particles around `origin` (world).
void AppendEffectParticles(const EffectState& effect, const glm::dvec3& origin, std::vector<Particle>& out);

}  // namespace rr
