// A player for demos, soak runs and benchmarks. Every frame it looks down the three lanes with
// ray casts on the obstacle layer (what a person sees of the road, not the block maps), reads
// where the chicken is and what it is doing, and decides on a swipe; after a lost run it presses
// the buttons a person would to play again. What it decides is a line of the input script
// ("swipe left", "click LoseReplayButton") that the backend plays through the ordinary input
// path, so the game cannot tell it from a person.
#pragma once

#include <array>
#include <string>

namespace rr {

class PlayerMovement;

class Autopilot {
public:
    // The input for the frame about to start; empty for none. `busy`: the last swipe or click is
    // still being played.
    std::string Next(bool busy);

private:
    // What lies ahead in one lane, from the chicken's nose.
    struct Lane {
        float low = kFar;    // a barrier at the feet (jump)
        float high = kFar;   // something at head height (slide)
        float block = kFar;  // both: a wall or a car (leave the lane)
        float closing = 0;   // how fast the block comes nearer, units per second
    };
    static constexpr float kFar = 60;

    std::string Steer(const PlayerMovement& p);
    void Look(const PlayerMovement& p);
    // Nothing beside the chicken there, nothing at the feet or head soon, and no block within
    // `minTime` seconds.
    bool SafeToEnter(const PlayerMovement& p, int lane, float minTime) const;
    std::string Buttons();

    std::array<Lane, 3> lanes_;
    std::array<float, 3> lastBlock_{kFar, kFar, kFar};
    double lastZ_ = 0;
};

}  // namespace rr
