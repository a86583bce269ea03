// A second-order (biquad) filter for the sound synthesizer: low-pass, high-pass or band-pass with
// a resonance (Q). Coefficients may be changed while running, for filter sweeps.
#pragma once

namespace rr {

enum class FilterMode { None, LowPass, HighPass, BandPass };

class BiquadFilter {
public:
    // Starts as a pass-through filter.
    BiquadFilter() = default;

    // Frequencies are clamped to the range the filter stays stable in; Q to at least 0.1.
    // A band-pass has unity gain at its centre frequency; FilterMode::None passes through.
    void Set(FilterMode mode, float hz, float q, int sampleRate);
    float Process(float x);

private:
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float z1_ = 0.0f, z2_ = 0.0f;
};

}  // namespace rr
