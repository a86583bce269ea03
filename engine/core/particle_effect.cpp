/*
 * Tracks whether an effect plays and its age: Play restarts it, and Update ends a non-looping one
 * at its duration.
 */
#include "platform/engine_effects.h"
#include "platform/engine_time.h"

namespace rr {

void ParticleEffect::Play() {
    playing_ = true;
    age_ = 0;
    ++playCount_;
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Update() {
    if (!playing_) return;
    age_ += Time::deltaTime();
    if (!looping && age_ >= duration) playing_ = false;
}

}  // namespace rr
