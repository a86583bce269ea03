// Runs the built program as a user does, its output and messages caught in files of a folder.
#pragma once

#include <filesystem>
#include <string>

namespace rr {

struct ProgramRun {
    std::string out, err;
    // Runs `program` with `args` (quoted as the shell takes them); returns its exit status (-1
    // when it did not exit normally). `folder` holds the caught output.
    int Run(const std::string& program, const std::string& args, const std::filesystem::path& folder);
};

}  // namespace rr
