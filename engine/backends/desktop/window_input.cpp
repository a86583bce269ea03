#include "engine/backends/desktop/window_input.h"

namespace rr {

namespace {
bool ToGameKey(WindowKey k, Key* out) {
    switch (k) {
        case WindowKey::Left: *out = Key::Left; return true;
        case WindowKey::Right: *out = Key::Right; return true;
        case WindowKey::Up: *out = Key::Up; return true;
        case WindowKey::Down: *out = Key::Down; return true;
        case WindowKey::W: *out = Key::W; return true;
        case WindowKey::A: *out = Key::A; return true;
        case WindowKey::S: *out = Key::S; return true;
        case WindowKey::D: *out = Key::D; return true;
        case WindowKey::Space: *out = Key::Space; return true;
        case WindowKey::Escape: *out = Key::Escape; return true;
        case WindowKey::P: *out = Key::P; return true;
        case WindowKey::Enter: *out = Key::Enter; return true;
        case WindowKey::F1: *out = Key::F1; return true;
        case WindowKey::F3: *out = Key::F3; return true;
        case WindowKey::F11: *out = Key::F11; return true;
        default: return false;
    }
}
}  // namespace

WindowInput::WindowInput(GlWindow& window) {
    window.onMouseButton = [this](int button, bool pressed, glm::dvec2 pixel) {
        if (button != 0) return;
        pending_.mouse = Vec2(pixel);
        if (pressed) pending_.mouseDown = true;
        else pending_.mouseUp = true;
        held_ = pressed;
    };
    window.onCursorMove = [this](glm::dvec2 pixel) { pending_.mouse = Vec2(pixel); };
    window.onKey = [this](const WindowKeyEvent& e) {
        if (!e.pressed || e.repeat) return;
        Key k;
        if (ToGameKey(e.key, &k)) pending_.keysDown.push_back(k);
    };
    window.onFocus = [this](bool focused) {
        if (focused) pending_.focusGained = true;
        else pending_.focusLost = true;
    };
}

InputFrame WindowInput::Take() {
    InputFrame f = pending_;
    f.mouseHeld = held_;
    pending_ = InputFrame{};
    pending_.mouse = f.mouse;
    return f;
}

}  // namespace rr
