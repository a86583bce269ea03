// The seeded random source behind rr::Random. Its own integer mapping (not the standard
// library's distributions) keeps draws identical on every platform and compiler.
#pragma once

#include <cstdint>
#include <random>

#include "../engine_only.h"

namespace rr {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed) { gen_.seed(seed); }
    int Range(int minInclusive, int maxExclusive);
    double Unit();  // [0, 1)

private:
    std::mt19937_64 gen_;
};

}  // namespace rr
