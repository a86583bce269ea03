// Small builders for interface objects, so scenes read as layouts rather than plumbing.
#pragma once

#include <functional>
#include <string>

#include "platform/engine_ui.h"

namespace rr::ui {

struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{0, 0};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    bool stretch = false;  // fills the parent (the screen at the top) whatever `size` says
};

// The whole screen: the reference frame's size, stretched over screens of other shapes.
inline constexpr Place kFullScreen{{0.5f, 0.5f}, {0, 0}, {1080, 1920}, {0.5f, 0.5f}, true};

// A rectangle under `parent`; `name` as tests and the input script find it.
GameObject& Rect(GameObject& parent, const std::string& name, const Place& place);
GameObject& Panel(GameObject& parent, const std::string& name, const Place& place, Color color);
Text& Label(GameObject& parent, const std::string& name, const Place& place, const std::string& text, float fontSize,
            Color color = {1, 1, 1, 1}, Text::Align align = Text::Align::Centre);
// A rounded button with a centred caption; `onClick` runs on a press and release over it.
Button& MakeButton(GameObject& parent, const std::string& name, const Place& place, const std::string& caption,
                   Color color, std::function<void()> onClick);

}  // namespace rr::ui
