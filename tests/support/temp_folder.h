// A fresh temporary folder for one test, removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rr {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Whole-file helpers for inspecting and planting store files.
std::string ReadText(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);
// The store's temporary files in `folder` (prefs.json.tmp...): none once every writer is done.
std::vector<std::filesystem::path> TemporaryFiles(const std::filesystem::path& folder);

}  // namespace rr
