#include "run/player_control_lesson.h"

#include "platform/engine_time.h"

namespace rr {

void Player_Control_Lesson::Start() {
    UpDown = gameObject().ChildAt({kUpDownChild});
    LeftRight = gameObject().ChildAt({kLeftRightChild});
    StartRoutine(Lesson());
    canvas_ = gameObject().GetComponentInParent<Canvas>();
}

// The hints belong to the run: while it is paused they stand still under the pause panel, whose
// shade would still let them read between its buttons, so they are not drawn at all.
void Player_Control_Lesson::Update() {
    if (canvas_) canvas_->SetEnabled(Time::timeScale() > 0);
}

Routine Player_Control_Lesson::Lesson() {
    co_await Wait(1);
    LeftRight->SetActive(true);
    co_await Wait(0.4f);
    LeftRight->SetActive(false);
    co_await Wait(0.4f);
    LeftRight->SetActive(true);
    co_await Wait(0.4f);
    LeftRight->SetActive(false);
    co_await Wait(1);
    UpDown->SetActive(true);
    co_await Wait(0.4f);
    UpDown->SetActive(false);
    co_await Wait(0.4f);
    UpDown->SetActive(true);
    co_await Wait(0.4f);
    UpDown->SetActive(false);
    Destroy(gameObject());
}

}  // namespace rr
