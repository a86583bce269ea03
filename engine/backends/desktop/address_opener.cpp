#include "engine/backends/desktop/address_opener.h"

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/browser_address.h"
#include "platform/log.h"

namespace rr {

void OpenOnDesktop(const std::string& address) {
    const std::optional<std::string> web = BrowserAddress(address);
    if (!web) {
        log::Warn("not opening \"" + address + "\": only web and store addresses open");
        return;
    }
    // The child starts the opener in a grandchild and leaves at once, so nothing is left to reap.
    const pid_t child = fork();
    if (child < 0) return;
    if (child == 0) {
        if (fork() == 0) {
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(web->c_str()), nullptr};
            execvp("xdg-open", argv);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace rr
