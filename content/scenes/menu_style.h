// The front end's colours and its title, shared by the start-up, first-launch and menu scenes.
#pragma once

#include "content/scenes/ui_builder.h"

namespace rr::style {

inline constexpr Color kGold{1.0f, 0.82f, 0.2f, 1};
inline constexpr Color kGreen{0.25f, 0.72f, 0.32f, 1};
inline constexpr Color kBlue{0.22f, 0.5f, 0.86f, 1};
inline constexpr Color kOrange{0.95f, 0.55f, 0.15f, 1};
inline constexpr Color kRed{0.88f, 0.3f, 0.26f, 1};
inline constexpr Color kLink{0.3f, 0.56f, 0.9f, 1};
inline constexpr Color kShade{0.05f, 0.07f, 0.12f, 0.62f};
inline constexpr Color kCard{0.99f, 0.96f, 0.88f, 1};
inline constexpr Color kInk{0.3f, 0.18f, 0.08f, 1};
inline constexpr Color kInkSoft{0.42f, 0.3f, 0.2f, 1};
inline constexpr Color kBadge{0.08f, 0.12f, 0.22f, 0.55f};

// "ROOST RUSH" in gold with a smaller line under it, centred `y` reference pixels above the
// middle of the screen.
inline void Title(GameObject& canvas, float y) {
    ui::Label(canvas, "Title", {{0.5f, 0.5f}, {0, y}, {1040, 200}}, "ROOST RUSH", 150, kGold);
    ui::Label(canvas, "Subtitle", {{0.5f, 0.5f}, {0, y - 130}, {1000, 80}}, "run, chicken, run!", 56);
}

}  // namespace rr::style
