// The running tweens behind rr::Tween, stepped once per frame after the components' updates.
#pragma once

#include <cstdint>
#include <vector>

#include "../engine_only.h"
#include "platform/tween.h"

namespace rr {

// Entries are stepped in the order they were started, so of two tweens on one channel of an object
// the later one wins.
class TweenSystem {
public:
    enum class Channel { WorldY, Scale };
    Tween::TweenId Start(Transform& target, Channel channel, const DVec3& to, float seconds, Tween::Loop loop);
    void Step(float deltaTime);
    bool IsPlaying(Tween::TweenId id) const;
    void Kill(Tween::TweenId id);
    void Clear() { tweens_.clear(); }
    size_t count() const { return tweens_.size(); }

private:
    struct Running {
        uint64_t id;
        Ref<GameObject> object;
        Channel channel;
        // Whole vectors for both channels, though WorldY uses just y when writing.
        DVec3 from, to;
        // The time of one direction; a PingPong tween lasts twice this.
        float seconds;
        Tween::Loop loop;
        float elapsed = 0;
    };
    static DVec3 Read(Transform& t, Channel channel);
    static void Write(Transform& t, Channel channel, const DVec3& value);

    std::vector<Running> tweens_;
    // Counts up and is not reset by Clear, so an old id does not match a newer tween.
    uint64_t nextId_ = 1;
};

}  // namespace rr
