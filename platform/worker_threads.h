// Start-up work spread over threads where the build has them. The page (emscripten without
// pthreads) has none: there the same work runs one piece after another on the caller's thread.
#pragma once

#include <algorithm>
#include <future>
#include <thread>

namespace rr {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

// How many threads a job may spread over: the machine's, at most `most`; one without threads.
inline unsigned WorkerThreads(unsigned most) {
    return kHasThreads ? std::clamp(std::thread::hardware_concurrency(), 1u, most) : 1u;
}

// For std::async: a thread of its own where there are threads, else run at the first get().
inline constexpr std::launch kWorkerLaunch = kHasThreads ? std::launch::async : std::launch::deferred;

}  // namespace rr
