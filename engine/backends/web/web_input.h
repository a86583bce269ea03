// Collects the page's touches, mouse, keys and visibility between frames into the input of the
// next frame, in CSS pixels until the frame takes them. Touches reach the game as touches; the mouse serves desktop
// browsers. A page that is hidden or held sideways reads as a window that lost the focus, so a run pauses.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "../../engine_only.h"
#include "engine/backends/web/web_canvas.h"
#include "engine/base/input_frame.h"
#include "engine/session/touch_tracker.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenVisibilityChangeEvent;

namespace rr {

class WebInput {
public:
    explicit WebInput(const WebCanvas& canvas);
    // The input gathered since the last call, in the canvas's pixels as sized for this frame; the
    // button's held state carries over.
    InputFrame Take();
    // The page is hidden or the phone held sideways (as of the last Take): nothing to draw.
    bool away() const { return away_; }

private:
    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    // A position on the canvas in CSS pixels, y down, as framebuffer pixels, y up.
    Vec2 ToPixels(Vec2 css) const;

    const WebCanvas& canvas_;
    InputFrame pending_;
    TouchTracker touches_;
    bool held_ = false;
    bool hidden_ = false;
    bool away_ = false;                              // hidden or sideways: the game has been told it lost the focus
    std::vector<std::pair<std::string, Key>> keys_;  // the DOM's key codes
};

}  // namespace rr
