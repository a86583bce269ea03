/*
 * Moves a height or a scale from its value at the start to a target over time. Start adds an entry
 * to a shared list, Step advances the entries, writes their values and drops the finished ones,
 * and Kill removes one early, leaving the object as it is. Ids tie the calls together.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>

namespace rr {

Tween::TweenId TweenSystem::Start(Transform& target, Channel channel, const DVec3& to, float seconds,
                                  Tween::Loop loop) {
    // A length that is NaN, infinite or negative becomes 0, so the tween finishes on the next
    // Step.
    const float length = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    const uint64_t id = nextId_++;
    tweens_.push_back({id, Ref<GameObject>(&target.gameObject()), channel, Read(target, channel), to, length, loop});
    return {id};
}

void TweenSystem::Step(float deltaTime) {
    // A tween started by an object's destruction hook may join the list while it is walked.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Running& t = tweens_[i];
        GameObject* object = t.object.get();
        if (!object || object->destroyed()) continue;
        t.elapsed += deltaTime;
        const float total = t.loop == Tween::Loop::PingPong ? 2 * t.seconds : t.seconds;
        double k = 1;
        if (t.seconds > 0) {
            // With 2 seconds each way and 3 elapsed, `along` is 1.5 and k is 0.5 on the way back.
            const double along = std::min(t.elapsed, total) / t.seconds;  // 0..1 out, 1..2 back
            k = along <= 1 ? along : 2 - along;
        } else if (t.loop == Tween::Loop::PingPong) {
            // A there-and-back tween of no length ends where it began.
            k = 0;
        }
        Write(object->transform(), t.channel, t.from + (t.to - t.from) * k);
    }
    // Runs after the walk, so a finished tween has already had its end value written.
    std::erase_if(tweens_, [](const Running& t) {
        const float total = t.loop == Tween::Loop::PingPong ? 2 * t.seconds : t.seconds;
        return !t.object || t.object->destroyed() || t.elapsed >= total;
    });
}

bool TweenSystem::IsPlaying(Tween::TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Running& t) { return t.id == id.value && t.object; });
}

void TweenSystem::Kill(Tween::TweenId id) {
    std::erase_if(tweens_, [&](const Running& t) { return t.id == id.value; });
}

DVec3 TweenSystem::Read(Transform& t, Channel channel) {
    return channel == Channel::WorldY ? t.position() : DVec3(t.localScale());
}

void TweenSystem::Write(Transform& t, Channel channel, const DVec3& value) {
    if (channel == Channel::WorldY) {
        // Starts from the current position, so x and z changed by others during the tween are
        // kept.
        DVec3 p = t.position();
        p.y = value.y;
        t.SetPosition(p);
    } else {
        t.SetLocalScale(Vec3(value));
    }
}

}  // namespace rr
