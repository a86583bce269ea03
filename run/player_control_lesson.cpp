#include "run/player_control_lesson.h"

namespace rr {

void Player_Control_Lesson::Start() {
    UpDown = gameObject().ChildAt({kUpDownChild});
    LeftRight = gameObject().ChildAt({kLeftRightChild});
    StartRoutine(Lesson());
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
