// The timeline player: keyframed tracks over a length of game time that pose objects'
// transforms (local position, Euler rotation, scale, linearly between keys) and set animators'
// boolean parameters (each key holds until the next). It plays once and holds its last frame.
#pragma once

#include <string>
#include <vector>

#include "platform/engine_animator.h"
#include "platform/engine_object.h"

namespace rr {

struct TransformKey {
    float time = 0;
    Vec3 position{0};
    Vec3 eulerDegrees{0};
    Vec3 scale{1};
};

struct TransformTrack {
    Ref<GameObject> target;
    // Which parts the keys drive; the others stay as the object has them.
    bool position = true, rotation = true, scale = true;
    std::vector<TransformKey> keys;  // in time order
};

struct ParameterKey {
    float time = 0;
    bool value = false;
};

struct ParameterTrack {
    Ref<Animator> target;
    std::string parameter;
    std::vector<ParameterKey> keys;  // in time order
};

class PlayableDirector : public Component {
public:
    enum class PlayState { Paused, Playing };

    float duration = 1;       // seconds
    bool playOnAwake = true;  // plays whenever the component is enabled
    std::vector<TransformTrack> transformTracks;
    std::vector<ParameterTrack> parameterTracks;

    void Play();  // from the start
    void Stop();  // where it is
    PlayState state() const { return state_; }
    bool isPlaying() const { return state_ == PlayState::Playing; }
    double time() const { return time_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Evaluate();

    PlayState state_ = PlayState::Paused;
    double time_ = 0;
};

}  // namespace rr
