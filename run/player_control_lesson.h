// The control tutorial at the start of a run: the left-and-right swipe hint blinks twice, then
// the up-and-down hint blinks twice, then the tutorial removes itself. It runs on a timer alone.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class Player_Control_Lesson : public Component {
public:
    GameObject* UpDown = nullptr;     // first child, found at start
    GameObject* LeftRight = nullptr;  // second child, found at start

protected:
    void Start() override;

private:
    Routine Lesson();
};

}  // namespace rr
