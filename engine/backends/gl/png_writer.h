// Writes a Bitmap as a PNG file (stb_image_write): screenshots leave the game through here, the
// only place that writes an image to disk.
#pragma once

#include <string>

#include "../../engine_only.h"
#include "engine/render/bitmap.h"

namespace rr {

// False (logged) when the image is invalid or the file cannot be written.
bool WritePng(const Bitmap& image, const std::string& path);

}  // namespace rr
