#include "engine/core/random_source.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "platform/engine_random.h"

namespace rr {

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t x;
    do x = gen_();
    while (x >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(x % span));
}

double RandomSource::Unit() { return static_cast<double>(gen_() >> 11) * 0x1.0p-53; }

namespace Random {
void InitState(uint64_t seed) { Engine::Get().random.Seed(seed); }
int Range(int minInclusive, int maxExclusive) { return Engine::Get().random.Range(minInclusive, maxExclusive); }
float Range(float min, float max) { return min + static_cast<float>(Engine::Get().random.Unit()) * (max - min); }
// A double draw just below 1 rounds to 1 as a float: keep the range half-open.
float value() { return std::min(static_cast<float>(Engine::Get().random.Unit()), 0x1.fffffep-1f); }
}  // namespace Random

}  // namespace rr
