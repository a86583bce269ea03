// Particle effects (rocket flames, coin sparkle, dizzy stars): played and stopped by the game,
// drawn as billboards by the desktop backend.
#pragma once

#include "platform/engine_object.h"
#include "platform/engine_ui.h"

namespace rr {

class ParticleEffect : public Component {
public:
    enum class Kind { Flame, Sparkle, Stars };
    Kind kind = Kind::Sparkle;
    Color color{1, 0.9f, 0.3f, 1};
    float duration = 0.5f;  // seconds of one burst; a looping effect plays until stopped
    bool looping = false;
    bool flash = true;  // a sparkle's bright disc at its heart (off for players who want less motion)

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float age() const { return age_; }
    int playCount() const { return playCount_; }

protected:
    void Update() override;

private:
    bool playing_ = false;
    float age_ = 0;
    int playCount_ = 0;
};

}  // namespace rr
