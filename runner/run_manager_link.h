// The run manager as the runner calls it when the run is lost: the camera shake, the hiding of
// the in-run interface and the lose panel. The runner finds it below its manager child.
#pragma once

#include "platform/routine.h"

namespace rr {

class RunManagerLink {
public:
    // The two sources below the run manager's object. The rig is built with them and a test
    // checks them.
    static constexpr int kRocketSoundChild = 0;
    static constexpr int kMusicChild = 1;

    virtual void ShakeCamera() = 0;
    virtual void PlayUIoff() = 0;
    virtual Routine OpenLosePanel() = 0;

protected:
    ~RunManagerLink() = default;
};

}  // namespace rr
