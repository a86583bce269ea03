// Keyframe storage and sampling of animation clips; see animation_clip.h.
#include "platform/assets/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/portable_math.h"

namespace rr {

namespace {

// From a key to the key after it.
BonePose Blend(const AnimationKey& a, const AnimationKey& b, float u) {
    // The rotation follows a.toNext, the arc stored by Key, and not b.rotation, so b must be the
    // key after a, or the first key when a is the last.
    return {glm::mix(a.position, b.position, u), PortableMath::Slerp(a.rotation, a.toNext, u),
            glm::mix(a.scale, b.scale, u)};
}

BonePose PoseOf(const AnimationKey& k) { return {k.position, k.rotation, k.scale}; }

// The order Transform::SetLocalEulerAngles uses: roll about z, then pitch about x, then heading.
glm::quat FromEulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    return PortableMath::AngleAxis(r.y, Vec3(0, 1, 0)) * PortableMath::AngleAxis(r.x, Vec3(1, 0, 0)) *
           PortableMath::AngleAxis(r.z, Vec3(0, 0, 1));
}

}  // namespace

AnimationClip& AnimationClip::Key(const std::string& bone, float time, const Vec3& position, const Vec3& eulerDegrees,
                                  const Vec3& scale) {
    if (!std::isfinite(time) || time < 0) {
        log::WarnOnce("AnimationClip: ignoring a key of bone '" + bone + "' at a bad time");
        return *this;
    }
    int index = TrackIndex(bone);
    if (index < 0) {
        tracks_.push_back({bone, {}});
        index = static_cast<int>(tracks_.size()) - 1;
    }
    std::vector<AnimationKey>& keys = tracks_[static_cast<size_t>(index)].keys;
    const AnimationKey key{time, position, eulerDegrees, scale, FromEulerDegrees(eulerDegrees)};
    // Keys stay sorted by time with no two at the same time: a repeated time replaces the old key,
    // and a key at 0.5 added to keys at 0 and 1 goes between them. Sample relies on this for its
    // search and its division.
    auto at =
        std::lower_bound(keys.begin(), keys.end(), time, [](const AnimationKey& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == time)
        *at = key;
    else
        keys.insert(at, key);
    // A new key changes its neighbours' arcs, so they are all worked out again. The remainder
    // pairs the last key with the first, for the loop's way back.
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i].toNext = PortableMath::ArcOf(keys[i].rotation, keys[(i + 1) % keys.size()].rotation);
    // The length covers the latest key of any bone, so a track may end before the clip does.
    length_ = std::max(length_, time);
    return *this;
}

int AnimationClip::TrackIndex(const std::string& bone) const {
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i].bone == bone) return static_cast<int>(i);
    return -1;
}

float AnimationClip::ClipTime(float stateTime, bool allowLoop) const {
    if (!std::isfinite(stateTime) || length_ <= 0) return 0;
    if (!(loop_ && allowLoop)) return std::clamp(stateTime, 0.0f, length_);
    // With a length of 2, a time of 5 gives 1, and -0.5 gives 1.5 after the length is added.
    float t = std::fmod(stateTime, length_);
    if (t < 0) t += length_;
    return t < length_ ? t : 0;  // fmod of a negative time can round up to the length
}

BonePose AnimationClip::Sample(int track, float clipTime) const {
    // The -1 that TrackIndex returns for an unknown bone ends here with a default pose.
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return {};
    const std::vector<AnimationKey>& keys = tracks_[static_cast<size_t>(track)].keys;
    if (keys.empty()) return {};
    const float t = std::isfinite(clipTime) ? std::clamp(clipTime, 0.0f, length_) : 0.0f;
    // Finds the first key strictly after t, so a time exactly on a key blends from that key with a
    // share of 0.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float time, const AnimationKey& k) { return time < k.time; });
    if (next == keys.begin()) return PoseOf(keys.front());
    const AnimationKey& prev = *(next - 1);
    if (next == keys.end()) {
        // Past the last key: a loop eases back into its first key, anything else holds.
        const float gap = length_ - prev.time;
        if (!loop_ || gap <= 0) return PoseOf(prev);
        // With the last key at 1.5 and a length of 2, t 1.75 lies halfway back to the first key.
        return Blend(prev, keys.front(), (t - prev.time) / gap);
    }
    return Blend(prev, *next, (t - prev.time) / (next->time - prev.time));
}

}  // namespace rr
