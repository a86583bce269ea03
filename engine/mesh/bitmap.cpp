// PNG writing through stb_image_write; see bitmap.h.
#include "engine/mesh/bitmap.h"

#include <stb_image_write.h>

#include "platform/log.h"

namespace rr {

bool Bitmap::SavePng(const std::string& path) const {
    // The writer gets a bare pointer and cannot check the buffer's size, so the image is checked
    // first.
    if (!Valid()) {
        log::Warn("Bitmap: not saving an invalid " + std::to_string(width) + "x" + std::to_string(height) +
                  " image to " + path);
        return false;
    }
    // Rows are packed at four bytes a pixel: a width of 256 gives a stride of 1024.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        log::Warn("Bitmap: could not write " + path);
        return false;
    }
    return true;
}

}  // namespace rr
