// A seeded white-noise source for the sound synthesizer: the same seed gives the same samples on
// every run, so clips built at start-up are identical every time.
#pragma once

#include <cstdint>

namespace rr {

class NoiseGenerator {
public:
    explicit NoiseGenerator(uint32_t seed);

    // The next sample, uniform in [-1, 1).
    float Next();

private:
    uint32_t state_;
};

}  // namespace rr
