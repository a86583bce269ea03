// Collects the window's mouse, keyboard and focus events between frames into the input of the
// next frame.
#pragma once

#include "../../engine_only.h"
#include "engine/backends/desktop/gl_window.h"
#include "engine/base/input_frame.h"

namespace rr {

class WindowInput {
public:
    explicit WindowInput(GlWindow& window);
    // The input gathered since the last call; the button's held state carries over.
    InputFrame Take();

private:
    InputFrame pending_;
    bool held_ = false;
};

}  // namespace rr
