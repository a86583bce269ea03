// The seeded random source behind rr::Random: its own generator (xoshiro256**, seeded through
// SplitMix64) and its own integer mapping, not the standard library's engines and
// distributions, keep draws identical on every platform, compiler and standard library.
#pragma once

#include <cstdint>

#include "../engine_only.h"

namespace rr {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }  // the last one given
    int Range(int minInclusive, int maxExclusive);
    double Unit();  // [0, 1)

private:
    uint64_t Next();

    uint64_t seed_ = 0;
    uint64_t state_[4] = {};
};

}  // namespace rr
