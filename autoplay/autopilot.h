// A player for demos, soak runs and benchmarks. Every frame it looks down the three lanes with
// ray casts on the obstacle layer (what a person sees of the road, not the block maps), reads
// where the chicken is and what it is doing, and decides on a swipe; after a lost run it presses
// the buttons a person would to play again. What it decides is a line of the input script
// ("swipe left", "click LoseReplayButton") that the backend plays through the ordinary input
// path, so the game cannot tell it from a person.
//
// Its skill sets how human it plays: a person acts on what they saw a reaction time ago (moving
// it on by what they know of their own run and of the cars' speeds) and now and then misses a
// threat when it is due: they see it at a second look, a reaction time later, and act on it then
// if that still works.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine_object.h"
#include "world/obs.h"

namespace rr {

class PlayerMovement;
class Report;

class Autopilot {
public:
    struct Skill {
        float reactionSeconds = 0;  // real seconds from seeing to acting
        int missOneIn = 0;          // one threat in this many is answered a reaction late; 0: none
        float view = 60;            // how far down the road it looks
    };
    static const Skill kExpert;  // sees everything at once within 60 units, never misses
    static const Skill kCasual;
    static const Skill kNew;
    // "new", "casual" or "expert"; nothing for any other name.
    static std::optional<Skill> SkillNamed(const std::string& name);

    explicit Autopilot(Skill skill = kExpert, uint64_t seed = 1);

    // The input for the frame about to start; empty for none. `busy`: the last swipe or click is
    // still being played.
    std::string Next(bool busy);

    int flights() const { return flights_; }
    int runsLost() const { return runsLost_; }
    // The flights and lost runs of the whole session, replays included.
    void Report(rr::Report& report) const;

private:
    // What lies ahead in one lane, from the chicken's nose.
    struct Lane {
        float low = 0;      // a barrier at the feet (jump)
        float high = 0;     // something at head height (slide)
        float block = 0;    // both: a wall or a car (leave the lane)
        float closing = 0;  // how fast the block comes nearer, units per second
    };
    // The lanes as seen in one frame, and where and when.
    struct Sight {
        double realTime, gameTime, z;
        std::array<Lane, 3> lanes;
    };
    // A swipe and the game seconds until what it answers reaches the chicken (none: it answers
    // nothing on the road, a drift or a reach for a pickup).
    struct Decision {
        std::string swipe;
        float due = -1;
    };
    enum Kind { kSideways, kJump, kDown, kKinds };

    PlayerMovement* Runner();
    Decision Steer(const PlayerMovement& p);
    void Look(const PlayerMovement& p);
    // The lanes as the player knows them now: the newest sight at least a reaction old, moved on.
    void Recall(const PlayerMovement& p);
    // Nothing beside the chicken there, nothing at the feet or head soon, and no block within
    // `minTime` seconds.
    bool SafeToEnter(const PlayerMovement& p, int lane, float minTime) const;
    void NoteRockets();
    // The lane of the nearest rocket pack ahead in view; -1 for none.
    int RocketLane(const PlayerMovement& p);
    // Whether the player acts on `d` now (or has missed what it answers, for now).
    bool Acts(const Decision& d);
    std::string Buttons();

    Skill skill_;
    std::mt19937_64 random_;
    Ref<PlayerMovement> runner_;
    Ref<Obs> spawner_;  // the obstacle spawner, whose newest block may carry a rocket pack
    std::deque<Sight> sights_;
    std::array<Lane, 3> lanes_{};
    std::array<float, 3> lastBlock_{};
    double lastZ_ = 0;
    // Game times: until the second look at a missed threat, and until that threat has passed.
    std::array<double, kKinds> missedUntil_{}, noticedUntil_{};
    Ref<GameObject> newestBlock_;
    std::vector<Ref<GameObject>> rockets_;
    bool wasFlying_ = false, wasLost_ = false;
    int flights_ = 0, runsLost_ = 0;
};

}  // namespace rr
