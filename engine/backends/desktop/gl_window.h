// The desktop window: a GLFW window with an OpenGL ES 3.0 context, vsync, fullscreen toggle and a
// hidden mode for screenshots and benchmarks. Input arrives through std::function hooks with
// cursor positions in framebuffer pixels, y up (origin bottom-left, like the UI).
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "../../engine_only.h"
#include "platform/engine_input.h"

struct GLFWwindow;

namespace rr {

// Multisampling as the window asks for it: a sample count, or automatic.
constexpr int kMsaaAuto = -1;
constexpr int kMsaaAutoSamples = 4;  // what automatic asks for where the GPU is real

// The `render.msaa` setting's text: "auto", "off", "on" (4 samples) or a count from 0 to 16;
// anything else is automatic.
int MsaaSamplesFromSetting(std::string_view text);
// Mesa's software rasterizers, where multisampling costs a third of the frame.
bool IsSoftwareRenderer(std::string_view rendererName);

struct WindowKeyEvent {
    Key key = Key::Space;
    bool pressed = false;  // false on release
    bool repeat = false;   // an auto-repeat while held (pressed is true)
};

struct GlWindowConfig {
    int width = 540;  // window size in screen coordinates (portrait by default)
    int height = 960;
    std::string title = "Roost Rush";
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
    bool hidden = false;          // no visible window: for screenshots and benchmarks
    int msaaSamples = kMsaaAuto;  // samples per pixel, 0 for none
};

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Creates the window and makes its context current; false (logged) on failure.
    bool Open(const GlWindowConfig& config = {});
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    void PollEvents();
    bool ShouldClose() const;
    void SetShouldClose(bool close);
    void SwapBuffers();
    void SetVsync(bool on);
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool IsFullscreen() const { return fullscreen_; }
    bool IsFocused() const;

    glm::ivec2 FramebufferSize() const;
    glm::ivec2 WindowSize() const;
    // Seconds since the window system started (GLFW's clock).
    double Seconds() const;

    // Hooks; set them before or after Open. Buttons: 0 left, 1 right, 2 middle.
    std::function<void(int button, bool pressed, glm::dvec2 pixel)> onMouseButton;
    std::function<void(glm::dvec2 pixel)> onCursorMove;
    std::function<void(const WindowKeyEvent& event)> onKey;  // the keys the game knows
    std::function<void(bool focused)> onFocus;
    std::function<void(glm::ivec2 framebufferSize)> onFramebufferResize;

private:
    static GlWindow* From(GLFWwindow* window);
    glm::dvec2 ToPixels(double x, double y) const;

    GLFWwindow* window_ = nullptr;
    bool fullscreen_ = false;
    glm::ivec2 windowedPos_{0};
    glm::ivec2 windowedSize_{540, 960};
    bool vsync_ = true;
};

}  // namespace rr
