// The figure lines the benchmarks print besides Google Benchmark's table: the mean wall-clock
// time of a frame, measured over many frames after a warm-up, as `name: value unit`.
#pragma once

#include <chrono>
#include <cstdio>

namespace rr {

// Microseconds per call of `frame`, averaged over `frames` calls after `warmUp` untimed ones.
template <class Frame>
double MeanFrameMicroseconds(int warmUp, int frames, Frame&& frame) {
    for (int i = 0; i < warmUp; ++i) frame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

// One `name: value unit` line with `decimals` digits after the point.
inline void PrintFigure(const char* name, double value, const char* unit, int decimals) {
    std::printf("%s: %.*f %s\n", name, decimals, value, unit);
}

}  // namespace rr
