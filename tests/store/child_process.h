// A forked child process for crash tests: runs a function and exits; killed and reaped at the
// latest when the object goes away, so a failing test never leaves a writer running.
#pragma once

#include <sys/types.h>

#include <functional>

namespace rr {

class ChildProcess {
public:
    // The child exits with 0 after `body` returns, or with 100 if it throws.
    explicit ChildProcess(const std::function<void()>& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Kill();
    // The waitpid status (0 once already reaped).
    int Wait();

private:
    pid_t pid_ = -1;
};

}  // namespace rr
