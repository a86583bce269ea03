// The sound effects the runner plays: lane changes, jumps, slides, hits, the lost run's cry and
// the big cook's laugh.
#pragma once

namespace rr {

class RunnerSounds {
public:
    virtual void PlaySound_HitObs() = 0;
    virtual void PlaySound_Jump() = 0;
    virtual void PlaySound_Slide() = 0;
    virtual void PlaySound_RightLeft() = 0;
    virtual void PlaySound_Auch() = 0;
    virtual void PlaySound_ChefLaugh() = 0;

protected:
    ~RunnerSounds() = default;
};

}  // namespace rr
