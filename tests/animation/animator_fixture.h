// The animation tests' scene: one object with an Animator, built by the test, stepped at 60
// frames a second.
#pragma once

#include <functional>

#include "platform/engine_animator.h"
#include "tests/core/core_fixture.h"

namespace rr {

class AnimatorFixture : public CoreFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // Loads a scene with the object "Rig" carrying an Animator; `build` adds bones and the rest.
    Animator& LoadRig(const std::function<void(GameObject& rig, Animator& animator)>& build) {
        LoadScene(
            [&](Scene& s) {
                GameObject& rig = s.CreateObject("Rig");
                animator_ = &rig.AddComponent<Animator>();
                build(rig, *animator_);
            },
            "AnimatorTest_Scene");
        return *animator_;
    }
    void Step(int frames = 1) { Frames(frames, kDt); }
    // Whole frames covering `seconds`.
    void StepFor(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

private:
    Animator* animator_ = nullptr;
};

}  // namespace rr
