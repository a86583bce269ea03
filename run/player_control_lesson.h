// The control tutorial at the start of a run: the left-and-right swipe hint blinks twice, then
// the up-and-down hint blinks twice, then the tutorial removes itself. It runs on a timer alone,
// and its canvas is not drawn while the run is paused.
#pragma once

#include "platform/engine_object.h"
#include "platform/engine_ui.h"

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
    void Update() override;

private:
    Routine Lesson();

    Canvas* canvas_ = nullptr;  // the hints' canvas, found at start
};

}  // namespace rr
