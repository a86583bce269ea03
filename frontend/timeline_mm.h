// Hands the menu chicken to the intro timeline: its state machine is taken away while the
// timeline plays and given back on the first frame it has stopped; the object switches itself
// off after three seconds.
#pragma once

#include <memory>

#include "platform/engine_animator.h"
#include "platform/timeline.h"

namespace rr {

class TimeLineMM : public Component {
public:
    bool fix = false;
    Animator* playerAnim = nullptr;
    std::shared_ptr<const AnimatorController> playerContr;
    PlayableDirector* director = nullptr;

    static constexpr float kLifeSeconds = 3;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Routine SwitchOff();
};

}  // namespace rr
