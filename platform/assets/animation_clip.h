// A keyframed animation of named bones: per bone a track of keys (time, position offset from the
// bone's rest position, local Euler rotation, local scale), sampled with linear interpolation and
// quaternion slerp. Content builds clips with Key() and registers them (animation_clips.h);
// animators sample them at their state time.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/portable_math.h"

namespace rr {

struct AnimationKey {
    float time = 0;
    Vec3 position{0.0f};      // offset from the bone's rest local position
    Vec3 eulerDegrees{0.0f};  // local rotation, in the convention of Transform::SetLocalEulerAngles
    Vec3 scale{1.0f};
    glm::quat rotation{1, 0, 0, 0};  // eulerDegrees as a quaternion, made once when the key is added
    // From this key's rotation to the next key's (the first key's after the last), made when the
    // track's keys change.
    PortableMath::SlerpArc<float, glm::defaultp> toNext;
};

// One bone's sampled transform: position offset from rest, rotation, scale.
struct BonePose {
    Vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    Vec3 scale{1.0f};
};

struct BoneTrack {
    std::string bone;
    std::vector<AnimationKey> keys;  // in time order
};

class AnimationClip {
public:
    // A looping clip wraps from its last key back to its first over (length - last key time), so
    // a cycle needs no copy of its first key at the end.
    explicit AnimationClip(float length = 0, bool loop = true) : length_(length > 0 ? length : 0), loop_(loop) {}

    // Adds a key to the bone's track (made on first use) in time order; the length grows to
    // cover it. A key at a time already keyed replaces that key. Non-finite or negative times
    // are logged once and ignored.
    AnimationClip& Key(const std::string& bone, float time, const Vec3& position, const Vec3& eulerDegrees,
                       const Vec3& scale = Vec3(1.0f));

    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<BoneTrack>& tracks() const { return tracks_; }
    int TrackIndex(const std::string& bone) const;  // -1 when the clip does not move that bone

    // The clip time for a state's time: wrapped into [0, length) for a looping clip (when
    // `allowLoop`), clamped to [0, length] otherwise.
    float ClipTime(float stateTime, bool allowLoop = true) const;
    // The pose of a track at a clip time (clamped to the clip); the rest pose for a bad index.
    BonePose Sample(int track, float clipTime) const;

private:
    float length_;
    bool loop_;
    std::vector<BoneTrack> tracks_;
};

}  // namespace rr
