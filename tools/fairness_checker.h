// Proves that a stretch of blocks can be run through, by a search and by a person.
//
// Both step the runner's own motion (runner/runner_motion.h). The search tries every sequence of
// swipes, one decision each tenth of a second, for one that reaches the end without touching a
// solid or brushing one with a side ray (which staggers); for speed its paths move as a box on
// the open road that reaches to the tips of the forward rays. Starting cars become the stretch of
// road they sweep while the chicken comes on. Following given swipes, and finding the last moment
// a swipe works, the runner moves as in the game: its controller in a collision world of the road
// and the solids, with its rays.
//
// The person sees only what the camera shows and needs time to react. Every solid needs an action
// of a chicken running in a lane it blocks; the warning it gives is the real time from the moment
// the person can know of it (it shows over the crest of the bent road, and for a car also the
// moment it sets off) to the last frame from which one swipe still gets past it. A block is fair
// when every warning, at every pace and frame rate proved, is at least the reaction time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/blocks/block_map.h"
#include "content/templates/obstacles.h"
#include "platform/math.h"
#include "runner/runner_motion.h"
#include "world/road_sight.h"

namespace rr {

class CollisionWorld;

class FairnessChecker {
public:
    // The paces proved: the start, and the paces after 10 and 20 minutes of game time (the pace
    // rises by 0.025 every 15 s of game time: 7 and 11 real minutes into a run).
    static constexpr float kPaces[] = {1.0f, 2.0f, 3.0f};
    // The frame rates the game meets, from the slowest to the capped 300.
    static constexpr float kFrameRates[] = {30, 60, 300};

    struct HumanModel {
        double reactionSeconds = 0.35;  // real time
        // Along the road ahead of the chicken; the lowest solid's sight, so it holds for all.
        double viewDistance = RoadSightDistance(obstacles::kLowHeight);
    };

    // The warning of one solid in one lane it blocks, the least over the paces and frame rates.
    struct Warning {
        const BlockMap* block = nullptr;
        int lane = 0;
        double z = 0;        // the solid's near end, from its block's near edge
        double seconds = 0;  // real time
        float pace = 0;
        float frameRate = 0;
    };

    struct Result {
        bool passable = false;
        double furthestZ = 0;         // where the last paths ended, from the first block's near edge
        std::vector<int> lanesAtEnd;  // the lanes they were in
    };

    // Blocks one after another, the first one's near edge at z = 0.
    explicit FairnessChecker(const std::vector<const BlockMap*>& blocks);

    // Whether a chicken running in `startLane` before the first block gets through at a game
    // frame time of `dt` (real frame time times pace).
    Result Walk(int startLane, float dt) const;

    // The paths of a walk from `startLane` alive when it reaches `z`: a walk over blocks that
    // begin with the same ones can go on from them.
    struct Paths;
    std::shared_ptr<const Paths> PathsAt(int startLane, float dt, double z) const;
    // Past `settledAfter` a walk that reaches a clear stretch is done: from there on it is the
    // same as any walk that gets that far.
    Result WalkFrom(const Paths& paths, double settledAfter = 1e300) const;
    // A line naming the blocks, the frame time, and where the paths ended.
    std::string Describe(const Result& result, int startLane, float dt) const;

    // The runner's positions frame by frame as it starts standing still at `z` in the middle lane,
    // as a run does, and takes `swipes`, one per frame of `dt`: z from the first block's near
    // edge. It ends early at the frame that touches a solid or whose rays see one.
    struct Followed {
        std::vector<DVec3> positions;
        bool crashed = false;
    };
    Followed Follow(double z, float dt, const std::vector<motion::Swipes>& swipes) const;

    // Every solid's warning in every lane it blocks, over kPaces and kFrameRates.
    std::vector<Warning> Warnings(const HumanModel& human) const;
    // One line for each warning short of the reaction time, naming block, lane, z and the time
    // missing; none when a person can run the blocks.
    std::vector<std::string> Refusals(const HumanModel& human) const;

private:
    struct Solid {
        DVec3 lo, hi;
        double knownAt = -1e300;  // a starting car: the chicken's z when it sets off
        double speed = 0;         // and how fast it comes on
        const BlockMap* block = nullptr;
        double blockEdge = 0;  // the block's near edge
        double nearZ = 0;      // where the solid stands before it moves
    };
    void AddSolids(const BlockMap& map, double nearEdge);
    bool SolidAhead(double from, double to) const;
    Result Search(Paths& paths, double untilZ, double settledAfter = 1e300) const;
    // The last chicken z from which one swipe gets a chicken running in `lane` past `solid`
    // alone; below `solid.lo.z` a whole frame's run, or -1e300 when no swipe does.
    double LastMoment(const Solid& solid, int lane, float dt) const;

    std::vector<const BlockMap*> blocks_;
    std::vector<Solid> solids_;
    double length_ = 0;
    std::shared_ptr<CollisionWorld> world_;  // the road and the solids, as the runner meets them
};

}  // namespace rr
