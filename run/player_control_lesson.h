// The control tutorial at the start of a run: the left-and-right swipe hint blinks twice, then
// the up-and-down hint blinks twice, then the tutorial removes itself. It runs on a timer alone.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class Player_Control_Lesson : public Component {
public:
    GameObject* UpDown = nullptr;     // found at start: kUpDownChild
    GameObject* LeftRight = nullptr;  // found at start: kLeftRightChild

    // The hints' child positions below the tutorial's object; the rig is built with them and a
    // test checks them.
    static constexpr int kUpDownChild = 0;
    static constexpr int kLeftRightChild = 1;

protected:
    void Start() override;

private:
    Routine Lesson();
};

}  // namespace rr
