/*
 * Reads a whole file in one static call, and separately wraps one C stream for writing. The
 * writing side hangs on `file_`, which is null whenever nothing is open.
 */
#include "engine/backends/files/text_file.h"

#include <filesystem>

namespace rr {

bool TextFile::Read(const std::string& path, std::string* text, std::string* error) {
    // A folder opens as a stream that reads as empty: say so rather than play nothing.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        *error = path + ": is a folder, not a file";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string read;
    if (f) {
        char chunk[16384];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) read.append(chunk, n);
    }
    // fread returns 0 both at the end and on an error, so ferror tells them apart, and it has to
    // be asked before fclose.
    const bool ok = f && !std::ferror(f);
    if (f) std::fclose(f);
    if (!ok) {
        *error = path + ": cannot be read";
        return false;
    }
    *text = std::move(read);
    return true;
}

TextFile::~TextFile() { Close(); }

bool TextFile::Create(const std::string& path) {
    // Create may be called again: the earlier file is closed first.
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void TextFile::Write(std::string_view text) {
    // Text is dropped silently when no file is open.
    if (file_) std::fwrite(text.data(), 1, text.size(), file_);
}

void TextFile::Close() {
    if (file_) std::fclose(file_);
    // Nulling the pointer lets the destructor run after an explicit Close without closing twice.
    file_ = nullptr;
}

}  // namespace rr
