// The player's choice of how finely the screen is drawn, kept in the store: the settings panel
// writes it, and the page's drawing follows it every frame.
#pragma once

#include <cstdint>

namespace rr {

enum class GraphicsQuality : int32_t { Auto = 0, Sharp = 1, Fast = 2 };

inline constexpr const char* kGraphicsQualityKey = "Graphics";  // 0 auto, 1 sharp, 2 fast (absent = auto)

// A stored value out of range reads auto.
constexpr GraphicsQuality GraphicsQualityOf(int32_t stored) {
    return stored == static_cast<int32_t>(GraphicsQuality::Sharp) ||
                   stored == static_cast<int32_t>(GraphicsQuality::Fast)
               ? static_cast<GraphicsQuality>(stored)
               : GraphicsQuality::Auto;
}

}  // namespace rr
