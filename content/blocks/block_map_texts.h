// The text of every block map in content/blocks/, put into the program when it is built.
#pragma once

#include <span>

namespace rr {

struct BlockMapText {
    const char* file;
    const char* text;
};

std::span<const BlockMapText> BlockMapTexts();

}  // namespace rr
