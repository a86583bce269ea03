// PNG writing through stb_image_write; see png_writer.h.
#include "engine/backends/gl/png_writer.h"

#include <stb_image_write.h>

#include "platform/log.h"

namespace rr {

bool WritePng(const Bitmap& image, const std::string& path) {
    if (!image.Valid()) {
        log::Warn("Bitmap: not saving an invalid " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                  " image to " + path);
        return false;
    }
    // Speed over size: a screenshot is written once, and the default search is slow.
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 1;  // each byte less the one to its left: flat colours pack well
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        log::Warn("Bitmap: could not write " + path);
        return false;
    }
    return true;
}

}  // namespace rr
