// The menu chicken: idles seven seconds, then dances one of three dances, for as long as the
// menu lives.
#pragma once

#include <cstdint>

#include "platform/engine_animator.h"

namespace rr {

class MM_Player : public Component {
public:
    Animator* anim_MM = nullptr;  // found at start on the kModelChild or below it
    int32_t randomAnimation = 0;  // the last dance chosen, 2 to 4

    static constexpr int kModelChild = 0;
    static constexpr float kIdleSeconds = 7;

protected:
    void Start() override;

private:
    Routine Dance();
};

}  // namespace rr
