// Turns a press-and-drag (finger or primary mouse button) into one of four swipe flags, each
// raised for exactly one frame; on a keyboard the arrows, WASD and Space do the same. The flags
// are class-wide so the runner reads them directly.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class SwipeManager : public Component {
public:
    static inline bool tap = false;
    static inline bool swipeLeft = false;
    static inline bool swipeRight = false;
    static inline bool swipeUp = false;
    static inline bool swipeDown = false;

    // A drag longer than this many pixels is a swipe.
    static constexpr float kThreshold = 28;
    // Before every component of the default order, so the runner acts on a swipe in the frame
    // its flag is raised, whichever was made first.
    static constexpr int kExecutionOrder = -100;

    SwipeManager() { SetExecutionOrder(kExecutionOrder); }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Reset();
    void ReadKeys();
    static void LowerFlags();

    bool isDragging = false;
    Vec2 startTouch{0, 0};
    Vec2 swipeDelta{0, 0};
};

}  // namespace rr
