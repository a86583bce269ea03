// A component that runs a test's function in its Update, to act from inside a frame (spawn,
// destroy, request a scene) at the update step.
#pragma once

#include <functional>

#include "platform/engine_object.h"

namespace rr {

class UpdateHook : public Component {
public:
    explicit UpdateHook(std::function<void(UpdateHook&)> onUpdate) : onUpdate_(std::move(onUpdate)) {}

protected:
    void Update() override { onUpdate_(*this); }

private:
    std::function<void(UpdateHook&)> onUpdate_;
};

}  // namespace rr
