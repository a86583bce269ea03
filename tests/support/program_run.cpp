/*
 * Runs a program through the shell, waits for it to end, then reads its two caught streams back
 * and turns the wait status into an exit code.
 */
#include "tests/support/program_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/temp_folder.h"

namespace rr {

int ProgramRun::Run(const std::string& program, const std::string& args, const std::filesystem::path& folder) {
    const std::string command =
        "'" + program + "' " + args + " >'" + (folder / "out").string() + "' 2>'" + (folder / "err").string() + "'";
    const int status = std::system(command.c_str());
    out = ReadText(folder / "out");
    err = ReadText(folder / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace rr
