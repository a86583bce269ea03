#include "engine/backends/files/text_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace rr {

bool TextFile::Read(const std::string& path, std::string* text, std::string* error) {
    // A folder opens as a stream that reads as empty: say so rather than play nothing.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        *error = path + ": is a folder, not a file";
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    if (f) ss << f.rdbuf();
    if (!f || f.bad()) {
        *error = path + ": cannot be read";
        return false;
    }
    *text = ss.str();
    return true;
}

TextFile::~TextFile() { Close(); }

bool TextFile::Create(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void TextFile::Write(std::string_view text) {
    if (file_) std::fwrite(text.data(), 1, text.size(), file_);
}

void TextFile::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace rr
