// Whole files a session reads and writes: the input script it plays (and the font the renderer
// bakes), the recording it makes. Read byte for byte, with no streams.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "../../engine_only.h"

namespace rr {

class TextFile {
public:
    // The whole file; false with `error` set when it is missing, a folder or unreadable.
    static bool Read(const std::string& path, std::string* text, std::string* error);

    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile();
    // Creates or empties the file for writing.
    bool Create(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    void Write(std::string_view text);
    void Close();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace rr
