// Small white-on-transparent icons drawn in code, for UI images before real art exists; tint them
// when drawing.
#pragma once

#include "../engine_only.h"
#include "engine/render/bitmap.h"

namespace rr {

enum class IconShape { Circle, Ring, Star, Heart, Pause, Play, Speaker, Waves, Cross, Gear, Rays };

// A `size` x `size` icon (size clamped to 8..512), edges antialiased, turned counter-clockwise by
// `degrees` (for the rays of a glow that turns).
Bitmap MakeIcon(IconShape shape, int size, float degrees = 0);

}  // namespace rr
