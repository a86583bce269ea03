/*
 * Turns browser events into one input record per frame. The callbacks run between frames and only
 * note what happened, with positions left in CSS pixels; Take then hands the notes over, clears
 * them and converts the positions. The canvas has to be fitted before Take, because both the
 * conversion and the sideways test read what the last fit stored. The callbacks hold a raw pointer
 * to the object, so it must stay at its address while they are registered.
 */
#include "engine/backends/web/web_input.h"

#include <emscripten/html5.h>

#include <cctype>
#include <string_view>

namespace rr {

namespace {

// The DOM's KeyboardEvent.code of a key from the window column of the key table: "LEFT" is
// "ArrowLeft", "W" is "KeyW", "SPACE" is "Space", "F3" stays "F3".
std::string DomCode(std::string_view window) {
    // A name of one character is taken as a letter key. Longer names keep their first character
    // and lower the rest, so "SPACE" becomes "Space"; the name must not be empty.
    if (window.size() == 1) return "Key" + std::string(window);
    std::string word(1, window[0]);
    for (char c : window.substr(1)) word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool arrow = window == "LEFT" || window == "RIGHT" || window == "UP" || window == "DOWN";
    return arrow ? "Arrow" + word : word;
}

}  // namespace

WebInput::WebInput(const WebCanvas& canvas) : canvas_(canvas) {
// Expands once per row of the key table, so the DOM codes are built here and OnKey only compares
// strings.
#define RR_WEB_KEY(key, name, window) keys_.emplace_back(DomCode(#window), Key::key);
    RR_KEYS(RR_WEB_KEY)
#undef RR_WEB_KEY
    const char* target = WebCanvas::kSelector;
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, OnMouse);
    // Listened for on the whole document, so that letting go outside the canvas still ends a press
    // begun on it.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
}

// Flips y against the buffer's height: at scale 2 in a buffer 1600 pixels high, CSS (100, 50)
// becomes (200, 1500).
Vec2 WebInput::ToPixels(Vec2 css) const {
    const double s = canvas_.scale();
    return Vec2(static_cast<float>(css.x * s), static_cast<float>(canvas_.size().y - css.y * s));
}

int WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    WebInput& in = *static_cast<WebInput*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The event also lists fingers that did nothing. Without this test a second finger landing
        // would begin the first one again.
        if (!t.isChanged) continue;
        const Vec2 at(static_cast<float>(t.targetX), static_cast<float>(t.targetY));
        const int id = static_cast<int>(t.identifier);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                in.touches_.Begin(id, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                in.touches_.Move(id, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                in.touches_.End(id, at);
                break;
            default:
                in.touches_.End(id, at, TouchPhase::Canceled);
                break;
        }
    }
    return EM_TRUE;  // no mouse events made up from the touch, no scrolling or zooming
}

int WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    WebInput& in = *static_cast<WebInput*>(self);
    // Only the primary button counts for presses and releases; moves pass whatever their button
    // field says.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return EM_FALSE;
    in.pending_.mouse = Vec2(static_cast<float>(event->targetX), static_cast<float>(event->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        in.pending_.mouseDown = true;
        in.held_ = true;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && in.held_) {
        // A release counts only after a press on the canvas. A click that starts and ends between
        // two frames leaves both mouseDown and mouseUp set with held_ false, so it is not lost.
        in.pending_.mouseUp = true;
        in.held_ = false;
    }
    return EM_TRUE;
}

int WebInput::OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    WebInput& in = *static_cast<WebInput*>(self);
    for (const auto& [code, key] : in.keys_) {
        if (code != event->code) continue;
        // Auto-repeat adds no new key press, but the event is still consumed below.
        if (!event->repeat) in.pending_.keysDown.push_back(key);
        return EM_TRUE;  // the arrows and space would scroll the page
    }
    return EM_FALSE;
}

int WebInput::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebInput*>(self)->hidden_ = event->hidden;
    return EM_FALSE;
}

InputFrame WebInput::Take() {
    const bool away = hidden_ || canvas_.sideways();
    // The focus flags mark the change, not the state: they are set only in the frame where away
    // flips.
    if (away != away_) {
        (away ? pending_.focusLost : pending_.focusGained) = true;
        away_ = away;
    }
    InputFrame f = pending_;
    // held_ lives outside pending_, so clearing pending_ below does not let go of a button that is
    // still down.
    f.mouseHeld = held_;
    touches_.AppendTo(f);
    touches_.NextFrame();
    pending_ = InputFrame{};
    // Carries the CSS position over, so a mouse that sends no events stays where it was. This must
    // come before the conversion below, or a resting mouse would be scaled and flipped again in
    // each frame.
    pending_.mouse = f.mouse;
    // Into the pixels of the drawing buffer as this frame has it: its resolution may have
    // changed since the events came.
    f.mouse = ToPixels(f.mouse);
    for (Touch& t : f.touches) t.position = ToPixels(t.position);
    return f;
}

}  // namespace rr
