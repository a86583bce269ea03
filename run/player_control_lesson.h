// The control tutorial at the start of a run: the left-and-right swipe hint blinks twice, then
// the up-and-down hint blinks twice, then the tutorial removes itself. It runs on a timer alone,
// and its canvas is not drawn while the run is paused.
#pragma once

#include "platform/engine_object.h"
#include "platform/engine_ui.h"

namespace rr {

class Player_Control_Lesson : public Component {
public:
    GameObject* UpDown = nullptr;     // first child, found at start
    GameObject* LeftRight = nullptr;  // second child, found at start

protected:
    void Start() override;
    void Update() override;

private:
    Routine Lesson();

    Canvas* canvas_ = nullptr;  // the hints' canvas, found at start
};

}  // namespace rr
