#include "platform/log.h"

#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/core/log_sink.h"

namespace rr::log {

namespace {
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}

std::unordered_set<std::string>& SaidOnce() {
    static std::unordered_set<std::string> said;
    return said;
}
}  // namespace

void Warn(std::string_view message) {
    if (const Sink& sink = CurrentSink()) {
        sink(message);
        return;
    }
    // Standard error waits for what standard output holds, so the two keep their order when
    // they go to one file.
    std::fflush(stdout);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
}

void WarnOnce(std::string_view message) {
    if (SaidOnce().emplace(message).second) Warn(message);
}

Sink SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void ForgetSaidOnce() { SaidOnce().clear(); }

}  // namespace rr::log
