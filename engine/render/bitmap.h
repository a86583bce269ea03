// An 8-bit RGBA bitmap with the first row on top, as PNG files and GL uploads expect it here.
// Writing one to a file is the backend's business (png_writer.h).
// (Not "Image": that is the interface component of platform/engine_ui.h.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "../engine_only.h"

namespace rr {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom

    bool Valid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
    // Half the size (at least 1x1), each pixel the rounded mean of the 2x2 block it covers (the
    // last row or column of an odd size only where it is the only one): the next mipmap level.
    Bitmap HalfSize() const;
};

}  // namespace rr
