/*
 * Creates the page's drawing context and keeps its buffer in step with the canvas as the page lays
 * it out. Fit runs once from Open and then in each frame before the input is taken, and the size,
 * scale and sideways state it stores are what input and drawing read for that frame.
 */
#include "engine/backends/web/web_canvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace rr {

namespace {

// The page shows its "turn your phone" hint on the same query.
// clang-format off
EM_JS(bool, HeldSideways, (), {
    if (!Module.sideways) {
        Module.sideways = window.matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 500px)');
    }
    return Module.sideways.matches;
});
// clang-format on

}  // namespace

bool WebCanvas::Open(double pixelsPerCssPixel) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kSelector, &attributes);
    if (context <= 0) return false;
    emscripten_webgl_make_context_current(context);
    Fit(pixelsPerCssPixel);
    return true;
}

glm::ivec2 WebCanvas::Fit(double ratio) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
    const glm::ivec2 wanted(std::max(1L, std::lround(cssWidth * ratio)), std::max(1L, std::lround(cssHeight * ratio)));
    // Setting a canvas's size clears it, even to the same size, so this happens only on a real
    // change.
    if (wanted != size_) {
        emscripten_set_canvas_element_size(kSelector, wanted.x, wanted.y);
        size_ = wanted;
    }
    // Derived from the rounded size: 360.4 CSS pixels at ratio 2 give 721 pixels and a scale of
    // about 2.0006. A canvas without width takes the ratio instead of dividing by zero.
    scale_ = cssWidth > 0 ? size_.x / cssWidth : ratio;
    sideways_ = HeldSideways();
    return size_;
}

}  // namespace rr
