// A hidden window with a GL ES 3.0 context and a renderer started in it, shared by the tests of
// one suite: a fixture derives from it, opens it in SetUpTestSuite and closes it in
// TearDownTestSuite. Without a display (or when the renderer cannot start) `renderer` stays null.
#pragma once

#include <memory>

#include "engine/backends/desktop/gl_window.h"

namespace rr {

template <class R>
class GlTestContext {
protected:
    static void OpenContext(int width, int height) {
        window = std::make_unique<GlWindow>();
        GlWindowConfig config;
        config.width = width;
        config.height = height;
        config.hidden = true;
        config.msaaSamples = 0;
        if (!window->Open(config)) return;
        renderer = std::make_unique<R>();
        if (!renderer->Init()) renderer.reset();
    }
    // The renderer goes first: its GL objects need the window's context.
    static void CloseContext() {
        renderer.reset();
        window.reset();
    }

    static inline std::unique_ptr<GlWindow> window;
    static inline std::unique_ptr<R> renderer;
};

}  // namespace rr
