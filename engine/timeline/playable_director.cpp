/*
 * Plays keyed tracks on scene objects: transforms blend between keys, animator parameters switch
 * at them. Play and Update set the shared time, then Evaluate applies each track at that time, so
 * a pose depends on the time alone and not on earlier frames. Tracks without a target or keys are
 * passed over. Keys must be sorted by time.
 */
#include <algorithm>

#include "platform/engine_time.h"
#include "platform/timeline.h"

namespace rr {

namespace {

// The two keys around `t` and how far along between them; clamped at both ends.
template <class Key>
void Around(const std::vector<Key>& keys, double t, const Key** a, const Key** b, float* k) {
    // Finds the first key later than `t`. With keys at 0, 2 and 5, t = 3 gives the keys at 2 and 5
    // and k = 1/3.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](double v, const Key& key) { return v < key.time; });
    if (next == keys.begin()) {
        *a = *b = &keys.front();
        *k = 0;
    } else if (next == keys.end()) {
        *a = *b = &keys.back();
        *k = 0;
    } else {
        *a = &*(next - 1);
        *b = &*next;
        const float span = (*b)->time - (*a)->time;
        *k = span > 0 ? static_cast<float>((t - (*a)->time) / span) : 1.0f;
    }
}

void Pose(const TransformTrack& track, double t) {
    GameObject* o = track.target.get();
    if (!o || track.keys.empty()) return;
    const TransformKey *a, *b;
    float k;
    Around(track.keys, t, &a, &b, &k);
    Transform& tr = o->transform();
    if (track.position) tr.SetLocalPosition(DVec3(glm::mix(a->position, b->position, k)));
    // Angles blend as plain numbers: halfway from 350 to 10 degrees is 180, not 0.
    if (track.rotation) tr.SetLocalEulerAngles(glm::mix(a->eulerDegrees, b->eulerDegrees, k));
    if (track.scale) tr.SetLocalScale(glm::mix(a->scale, b->scale, k));
}

void Set(const ParameterTrack& track, double t) {
    Animator* animator = track.target.get();
    if (!animator || track.keys.empty()) return;
    const ParameterKey *a, *b;
    float k;
    Around(track.keys, t, &a, &b, &k);
    // A bool cannot blend, so the earlier key's value holds until the next key is reached.
    animator->SetBool(track.parameter, k >= 1 ? b->value : a->value);
}

}  // namespace

void PlayableDirector::Play() {
    state_ = PlayState::Playing;
    time_ = 0;
    // Applies the first pose at once instead of waiting for the next Update.
    Evaluate();
}

void PlayableDirector::Stop() { state_ = PlayState::Paused; }

void PlayableDirector::OnEnable() {
    if (playOnAwake) Play();
}

void PlayableDirector::Update() {
    if (state_ != PlayState::Playing) return;
    // Stopping exactly at `duration` makes the last Evaluate land on the end pose: from 1.99 with
    // a step of 0.03 and a duration of 2, the time becomes 2. Only then does the state change.
    time_ = std::min<double>(time_ + Time::deltaTime(), std::max(duration, 0.0f));
    Evaluate();
    if (time_ >= duration) state_ = PlayState::Paused;
}

void PlayableDirector::Evaluate() {
    for (const TransformTrack& track : transformTracks) Pose(track, time_);
    for (const ParameterTrack& track : parameterTracks) Set(track, time_);
}

}  // namespace rr
