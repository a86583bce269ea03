// Xorshift32: tiny, fast and plenty random for audio noise.
#include "content/sounds/noise_generator.h"

namespace rr {

// Xorshift never leaves the all-zero state, so a zero seed is mapped to a fixed non-zero one.
NoiseGenerator::NoiseGenerator(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

float NoiseGenerator::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (1.0f / 8388608.0f) - 1.0f;
}

}  // namespace rr
