// Proves that a stretch of blocks can be run through: it steps a model of the runner frame by
// frame with the runner's own figures (forward speed, lane-change speed, jump, gravity, fast
// fall, slide time and height, ray reach) and searches every sequence of swipes, one decision
// each tenth of a second, for one that reaches the end without touching a solid or brushing
// one with a side ray (which staggers). Starting cars become the stretch of road they sweep while
// the chicken comes on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/blocks/block_map.h"
#include "platform/math.h"

namespace rr {

class FairnessChecker {
public:
    // The paces checked: the start, and the pace after ten minutes of a run.
    static constexpr float kPaces[] = {1.0f, 2.0f};
    // The frame rates the game meets, from the slowest to the capped 300.
    static constexpr float kFrameRates[] = {30, 60, 300};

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

private:
    struct Solid {
        DVec3 lo, hi;
    };
    void AddSolids(const BlockMap& map, double nearEdge);
    bool SolidAhead(double from, double to) const;
    Result Search(Paths& paths, double untilZ, double settledAfter = 1e300) const;

    std::vector<const BlockMap*> blocks_;
    std::vector<Solid> solids_;
    double length_ = 0;
};

}  // namespace rr
