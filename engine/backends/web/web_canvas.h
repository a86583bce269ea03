// The page's canvas: a WebGL2 context on it, and a drawing buffer kept at the canvas's size on the
// page times the pixel ratio the game draws at (RenderScale picks it from the screen's density).
#pragma once

#include <glm/glm.hpp>

#include "../../engine_only.h"

namespace rr {

class WebCanvas {
public:
    static constexpr const char* kSelector = "#canvas";

    // Creates the WebGL2 context and makes it current; false when the browser has no WebGL2.
    bool Open(double pixelsPerCssPixel);
    // Matches the drawing buffer to the canvas's size on the page at that many pixels per CSS
    // pixel; its size in pixels.
    glm::ivec2 Fit(double pixelsPerCssPixel);
    glm::ivec2 size() const { return size_; }
    // Drawing-buffer pixels per CSS pixel: touches and the mouse arrive in CSS pixels.
    double scale() const { return scale_; }
    // A touch screen wider than tall: a phone held sideways (a desktop browser never is).
    bool sideways() const { return sideways_; }

private:
    glm::ivec2 size_{0};
    double scale_ = 1.0;
    bool sideways_ = false;
};

}  // namespace rr
