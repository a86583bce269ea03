// PNG writing through stb_image_write; see bitmap.h.
#include "engine/mesh/bitmap.h"

#include <stb_image_write.h>

#include <iostream>

namespace rr {

bool Bitmap::SavePng(const std::string& path) const {
    if (!Valid()) {
        std::cerr << "Bitmap: not saving an invalid " << width << "x" << height << " image to " << path << "\n";
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        std::cerr << "Bitmap: could not write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace rr
