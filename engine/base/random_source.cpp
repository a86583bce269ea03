/*
 * Turns one 64-bit seed into a repeatable stream of draws. Seed fills the four state words, Next
 * steps them once, and Range and Unit shape its output, so a result depends on the seed and on the
 * calls made since.
 */
#include "engine/base/random_source.h"

namespace rr {

namespace {
uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomSource::Seed(uint64_t seed) {
    seed_ = seed;
    // SplitMix64 spreads any seed, zero too, over a state that is never all zero.
    for (uint64_t& word : state_) {
        seed += 0x9e3779b97f4a7c15ULL;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        word = z ^ (z >> 31);
    }
}

uint64_t RandomSource::Next() {
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first, since a range such as INT_MIN to INT_MAX would overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t x;
    do x = Next();
    while (x >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(x % span));
}

// The top 53 bits fill a double's precision exactly, so the largest result is 1 - 2^-53 and
// rounding never gives 1.
double RandomSource::Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

}  // namespace rr
