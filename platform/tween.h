// Tweening: moving an object's world height or scaling it over a time, with linear easing. A
// ping-pong tween runs to its target and back to where it started, each way over `seconds`.
// Tweens follow game time and run on hidden objects too; one whose object is destroyed stops.
#pragma once

#include <cstdint>

#include "platform/engine_object.h"

namespace rr::Tween {

enum class Loop { Once, PingPong };

struct TweenId {
    uint64_t value = 0;
};

// The start is where the object is now.
TweenId MoveY(Transform& target, double worldY, float seconds, Loop loop = Loop::Once);
TweenId Scale(Transform& target, const Vec3& scale, float seconds, Loop loop = Loop::Once);

bool IsPlaying(TweenId id);
void Kill(TweenId id);  // leaves the object where the tween had it

}  // namespace rr::Tween
