// Samples where the chicken of a daily run is into the run's recording: the poses its ghost
// will run through. A pose is kept only where a straight line from the last kept one would
// miss one of the samples since by more than kTolerance (lane changes, jumps, changes of pace),
// so a long run on a lane costs next to nothing. Stops once the run is lost.
#pragma once

#include <vector>

#include "platform/engine_object.h"

namespace rr {

class PlayerMovement;

class GhostTrail : public Component {
public:
    PlayerMovement* player = nullptr;
    static constexpr double kInterval = 1.0 / 30;  // seconds of game time between samples
    static constexpr double kTolerance = 0.15;     // metres the ghost may stray from the path
    static constexpr double kLongest = 4;          // seconds between kept poses at most

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Sample {
        double t = 0;
        DVec3 p{0};
    };
    void Keep(const Sample& s);
    bool LineHolds(const Sample& now) const;  // the line from kept_ to now passes every sample since

    double runSeconds_ = 0;
    double nextSample_ = 0;
    Sample kept_;                // the last pose written
    std::vector<Sample> since_;  // the samples after kept_, the last written once the line fails
};

}  // namespace rr
