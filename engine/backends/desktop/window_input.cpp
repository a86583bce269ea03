/*
 * Turns window callbacks into one InputFrame per frame. The hooks capture this object and fill its
 * pending frame while the window polls, so Take belongs after PollEvents and the object must stay
 * in place meanwhile.
 */
#include "engine/backends/desktop/window_input.h"

namespace rr {

WindowInput::WindowInput(GlWindow& window) {
    window.onMouseButton = [this](int button, bool pressed, glm::dvec2 pixel) {
        if (button != 0) return;
        pending_.mouse = Vec2(pixel);
        if (pressed)
            pending_.mouseDown = true;
        else
            pending_.mouseUp = true;
        held_ = pressed;
    };
    window.onCursorMove = [this](glm::dvec2 pixel) { pending_.mouse = Vec2(pixel); };
    window.onKey = [this](const WindowKeyEvent& e) {
        if (e.pressed && !e.repeat) pending_.keysDown.push_back(e.key);
    };
    window.onFocus = [this](bool focused) {
        if (focused)
            pending_.focusGained = true;
        else
            pending_.focusLost = true;
    };
}

InputFrame WindowInput::Take() {
    InputFrame f = pending_;
    f.mouseHeld = held_;
    pending_ = InputFrame{};
    // The pointer keeps its position through frames without a move.
    pending_.mouse = f.mouse;
    return f;
}

}  // namespace rr
