// rr::Tween: tweens started on the engine's tween system.
#include "platform/tween.h"

#include "engine/core/engine.h"

namespace rr {

namespace Tween {
// Starts from the target's present world position and replaces only y, so `to` carries the x and z
// of the moment of the call.
TweenId MoveY(Transform& target, double worldY, float seconds, Loop loop) {
    DVec3 to = target.position();
    to.y = worldY;
    return Engine::Get().tweens.Start(target, TweenSystem::Channel::WorldY, to, seconds, loop);
}
// The scale is widened to a DVec3 because Start takes its end value in that type for both
// channels.
TweenId Scale(Transform& target, const Vec3& scale, float seconds, Loop loop) {
    return Engine::Get().tweens.Start(target, TweenSystem::Channel::Scale, DVec3(scale), seconds, loop);
}
bool IsPlaying(TweenId id) { return Engine::Get().tweens.IsPlaying(id); }
void Kill(TweenId id) { Engine::Get().tweens.Kill(id); }
}  // namespace Tween

}  // namespace rr
