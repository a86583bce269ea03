/*
 * Makes the next mipmap level with a 2x2 box filter that treats the four channels alike, alpha
 * included; an invalid source gives an empty bitmap.
 */
#include "engine/render/bitmap.h"

#include <algorithm>

namespace rr {

Bitmap Bitmap::HalfSize() const {
    Bitmap half;
    if (!Valid()) return half;
    half.width = std::max(width / 2, 1);
    half.height = std::max(height / 2, 1);
    half.rgba.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height) * 4);
    auto at = [this](int x, int y, int c) { return rgba[(static_cast<size_t>(y) * width + x) * 4 + c]; };
    for (int y = 0; y < half.height; ++y) {
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            for (int c = 0; c < 4; ++c) {
                // Adding 2 before dividing by 4 rounds: 10, 10, 11, 11 add up to 42 and give 11.
                // With a height of 1, y0 and y1 are both 0 and the row counts twice.
                const int sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
                half.rgba[(static_cast<size_t>(y) * half.width + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

}  // namespace rr
