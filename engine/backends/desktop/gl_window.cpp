// GLFW window and OpenGL ES 3.0 context; see gl_window.h.
#include "engine/backends/desktop/gl_window.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/log.h"

namespace rr {

namespace {

// The keypad's Enter is Enter too.
bool MapKey(int glfwKey, Key* out) {
    // The rewrite happens before the switch, so the key list needs no entry of its own for the
    // keypad.
    if (glfwKey == GLFW_KEY_KP_ENTER) glfwKey = GLFW_KEY_ENTER;
    switch (glfwKey) {
#define RR_WINDOW_KEY(key, name, window) \
    case GLFW_KEY_##window:              \
        *out = Key::key;                 \
        return true;
        // RR_KEYS applies the macro to its entries, so that list alone decides which GLFW keys are
        // mapped; the middle argument goes unused here.
        RR_KEYS(RR_WINDOW_KEY)
#undef RR_WINDOW_KEY
        default:
            // The output stays untouched for a key outside the list, and the key callback then
            // drops the event.
            return false;
    }
}

void LogGlfwError(int code, const char* description) {
    log::Warn("GLFW error " + std::to_string(code) + ": " + description);
}

GLFWwindow* CreateWindow(const GlWindowConfig& config, bool egl) {
    // Hints outlive a glfwCreateWindow call, so without this reset a native attempt made after an
    // EGL one would inherit the EGL choice.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    if (egl) glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_RESIZABLE, config.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, config.hidden ? GLFW_FALSE : GLFW_TRUE);
    // GLFW reads -1 as "don't care", the same number as kMsaaAuto, so a negative count is raised
    // to 0 to ask plainly for no multisampling.
    glfwWindowHint(GLFW_SAMPLES, std::max(config.msaaSamples, 0));
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Hidden wins over fullscreen, because GLFW ignores the visible hint for a fullscreen window
    // and would show it. A null monitor means a normal window.
    GLFWmonitor* monitor = config.fullscreen && !config.hidden ? glfwGetPrimaryMonitor() : nullptr;
    int width = config.width, height = config.height;
    if (monitor != nullptr) {
        // The monitor's current mode replaces the configured size, so going fullscreen keeps the
        // desktop's resolution.
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        width = mode->width;
        height = mode->height;
    }
    return glfwCreateWindow(width, height, config.title.c_str(), monitor, nullptr);
}

// Native context creation first; EGL is the fallback some X servers need for ES contexts.
GLFWwindow* CreateAnyWindow(const GlWindowConfig& config) {
    GLFWwindow* window = CreateWindow(config, false);
    return window != nullptr ? window : CreateWindow(config, true);
}

// Automatic multisampling opens the window without it first, hidden, to learn the renderer: on
// a software renderer that window is kept; on a real GPU it makes way for a multisampled one.
GLFWwindow* CreateAutoMsaaWindow(const GlWindowConfig& config) {
    GlWindowConfig probe = config;
    probe.msaaSamples = 0;
    probe.hidden = true;
    GLFWwindow* window = CreateAnyWindow(probe);
    if (window == nullptr) return nullptr;
    // glGetString answers only with a current context, so the probe window has to be made current
    // before the renderer is asked for its name.
    glfwMakeContextCurrent(window);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (IsSoftwareRenderer(name != nullptr ? name : "")) {
        // The probe was created hidden and therefore windowed, so the fullscreen and visible
        // states asked for are applied to it afterwards.
        if (config.fullscreen && !config.hidden) {
            GLFWmonitor* monitor = glfwGetPrimaryMonitor();
            const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
            if (mode != nullptr)
                glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        }
        if (!config.hidden) glfwShowWindow(window);
        return window;
    }
    // A window's sample count is fixed when it is created, so the probe cannot be upgraded and is
    // replaced. Open makes the new window's context current.
    glfwDestroyWindow(window);
    GlWindowConfig multisampled = config;
    multisampled.msaaSamples = kMsaaAutoSamples;
    window = CreateAnyWindow(multisampled);
    if (window != nullptr) return window;
    probe.hidden = config.hidden;  // the driver refused the samples: none, as on software
    return CreateAnyWindow(probe);
}

}  // namespace

int MsaaSamplesFromSetting(std::string_view text) {
    if (text == "auto") return kMsaaAuto;
    if (text == "off") return 0;
    if (text == "on") return kMsaaAutoSamples;
    int samples = -1;
    // from_chars stops at the first character that is no digit, so the end check is what rejects
    // "4x": it parses 4 but leaves the x. "17" and "-1" parse whole and fail the range check, so
    // the automatic value cannot be given as a number.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), samples);
    if (error == std::errc() && end == text.data() + text.size() && samples >= 0 && samples <= 16) return samples;
    log::Warn("render.msaa: \"" + std::string(text) +
              "\" is not auto, off, on or a sample count from 0 to 16; using auto");
    return kMsaaAuto;
}

// Looks for the names anywhere in the text, since drivers put versions and other details around
// them. The match is case-sensitive.
bool IsSoftwareRenderer(std::string_view rendererName) {
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (rendererName.find(software) != std::string_view::npos) return true;
    }
    return false;
}

GlWindow::~GlWindow() { Close(); }

// Works only once Open has stored the object's address in the window.
GlWindow* GlWindow::From(GLFWwindow* window) { return static_cast<GlWindow*>(glfwGetWindowUserPointer(window)); }

bool GlWindow::Open(const GlWindowConfig& config) {
    // Opening again replaces the earlier window; on a closed object this does nothing.
    Close();
    // Set before glfwInit, which GLFW allows, so that a failed start is logged with its reason
    // too.
    glfwSetErrorCallback(LogGlfwError);
    if (glfwInit() == GLFW_FALSE) {
        log::Warn("GlWindow: GLFW could not start (no display?)");
        return false;
    }
    // Each side falls back separately: 0 by 720 opens as 540 by 720.
    const int width = config.width > 0 ? config.width : 540;
    const int height = config.height > 0 ? config.height : 960;
    GlWindowConfig sized = config;
    sized.width = width;
    sized.height = height;
    window_ = sized.msaaSamples == kMsaaAuto ? CreateAutoMsaaWindow(sized) : CreateAnyWindow(sized);
    if (window_ == nullptr) {
        log::Warn("GlWindow: could not create an OpenGL ES 3.0 window");
        // Close returns early while there is no window, so GLFW has to be shut down here.
        glfwTerminate();
        return false;
    }
    // A window that opens fullscreen has no windowed size to record later, so the requested one is
    // kept for leaving fullscreen.
    windowedSize_ = {width, height};
    // Asks GLFW instead of copying the config, since a hidden window or a missing monitor leaves
    // the window windowed despite the request.
    fullscreen_ = glfwGetWindowMonitor(window_) != nullptr;
    glfwMakeContextCurrent(window_);
    // The swap interval applies to the current context, so this must follow
    // glfwMakeContextCurrent.
    SetVsync(config.vsync);
    // The callbacks find their object through this pointer, so it is set before they are
    // installed, and the object must stay at this address while the window is open.
    glfwSetWindowUserPointer(window_, this);

    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
        GlWindow* self = From(w);
        if (!self->onMouseButton) return;
        double x = 0.0, y = 0.0;
        // GLFW's button callback carries no position, so the cursor is asked for it.
        glfwGetCursorPos(w, &x, &y);
        self->onMouseButton(button, action == GLFW_PRESS, self->ToPixels(x, y));
    });
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) {
        GlWindow* self = From(w);
        if (self->onCursorMove) self->onCursorMove(self->ToPixels(x, y));
    });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) {
        GlWindow* self = From(w);
        // Space only fills the field until MapKey overwrites it. A repeat counts as pressed as
        // well.
        WindowKeyEvent event{Key::Space, action != GLFW_RELEASE, action == GLFW_REPEAT};
        if (self->onKey && MapKey(key, &event.key)) self->onKey(event);
    });
    glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
        GlWindow* self = From(w);
        if (self->onFocus) self->onFocus(focused == GLFW_TRUE);
    });
    glfwSetFramebufferSizeCallback(window_, [](GLFWwindow* w, int fbWidth, int fbHeight) {
        GlWindow* self = From(w);
        if (self->onFramebufferResize) self->onFramebufferResize({fbWidth, fbHeight});
    });
    return true;
}

// May be called repeatedly. glfwTerminate ends GLFW for the whole process and destroys any other
// window, so only one GlWindow can be open at a time.
void GlWindow::Close() {
    if (window_ == nullptr) return;
    glfwDestroyWindow(window_);
    window_ = nullptr;
    glfwTerminate();
}

void GlWindow::PollEvents() {
    if (window_ != nullptr) glfwPollEvents();
}

// A closed window reports true, so a frame loop ends instead of spinning without one.
bool GlWindow::ShouldClose() const { return window_ == nullptr || glfwWindowShouldClose(window_) == GLFW_TRUE; }

void GlWindow::SetShouldClose(bool close) {
    if (window_ != nullptr) glfwSetWindowShouldClose(window_, close ? GLFW_TRUE : GLFW_FALSE);
}

void GlWindow::SwapBuffers() {
    if (window_ != nullptr) glfwSwapBuffers(window_);
}

void GlWindow::SetVsync(bool on) {
    // Remembered so that SetFullscreen can apply the same choice again.
    vsync_ = on;
    if (window_ != nullptr) glfwSwapInterval(on ? 1 : 0);
}

void GlWindow::SetFullscreen(bool on) {
    if (window_ == nullptr || on == fullscreen_) return;
    if (on) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        if (monitor == nullptr) return;
        // Place and size are read before the switch; afterwards GLFW would report those of the
        // fullscreen window.
        glfwGetWindowPos(window_, &windowedPos_.x, &windowedPos_.y);
        glfwGetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        glfwSetWindowMonitor(window_, nullptr, windowedPos_.x, windowedPos_.y, windowedSize_.x, windowedSize_.y, 0);
    }
    fullscreen_ = on;
    // Some drivers drop the swap interval when the window changes monitor.
    SetVsync(vsync_);
}

bool GlWindow::IsFocused() const {
    return window_ != nullptr && glfwGetWindowAttrib(window_, GLFW_FOCUSED) == GLFW_TRUE;
}

glm::ivec2 GlWindow::FramebufferSize() const {
    glm::ivec2 size(0);
    if (window_ != nullptr) glfwGetFramebufferSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 GlWindow::WindowSize() const {
    glm::ivec2 size(0);
    if (window_ != nullptr) glfwGetWindowSize(window_, &size.x, &size.y);
    return size;
}

double GlWindow::Seconds() const { return glfwGetTime(); }

// With a 540x960 window on a 1080x1920 framebuffer both scales are 2, so the point (100, 200)
// becomes (200, 1920 - 400) = (200, 1520).
glm::dvec2 GlWindow::ToPixels(double x, double y) const {
    const glm::ivec2 window = WindowSize();
    const glm::ivec2 framebuffer = FramebufferSize();
    // A window without area would divide by zero below, so the position is passed through unscaled
    // and unflipped.
    if (window.x <= 0 || window.y <= 0) return {x, y};
    // Screen coordinates to framebuffer pixels (they differ on high-DPI screens), then flip y.
    const double sx = static_cast<double>(framebuffer.x) / window.x;
    const double sy = static_cast<double>(framebuffer.y) / window.y;
    return {x * sx, static_cast<double>(framebuffer.y) - y * sy};
}

}  // namespace rr
