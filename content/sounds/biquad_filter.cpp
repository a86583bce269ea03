// The filter formulas are the usual audio-cookbook biquads, run in transposed direct form II.
#include "content/sounds/biquad_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rr {

// The running state z1_ and z2_ is left alone, so a sweep can change coefficients between samples
// without restarting the filter. After a switch to pass-through, what is left in them drains out
// within two samples.
void BiquadFilter::Set(FilterMode mode, float hz, float q, int sampleRate) {
    if (mode == FilterMode::None || sampleRate <= 0) {
        b0_ = 1.0f;
        b1_ = b2_ = a1_ = a2_ = 0.0f;
        return;
    }
    // At 44100 Hz this caps the cutoff at 19845 Hz, short of the 22050 Hz limit.
    const double nyquistSafe = 0.45 * sampleRate;
    const double f = std::clamp(static_cast<double>(hz), 10.0, nyquistSafe);
    const double w = 2.0 * std::numbers::pi * f / sampleRate;
    const double cosw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(0.1, static_cast<double>(q)));
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (mode) {
        case FilterMode::LowPass:
            b0 = b2 = (1.0 - cosw) * 0.5;
            b1 = 1.0 - cosw;
            break;
        case FilterMode::HighPass:
            b0 = b2 = (1.0 + cosw) * 0.5;
            b1 = -(1.0 + cosw);
            break;
        case FilterMode::BandPass:
            b0 = alpha;
            b2 = -alpha;
            break;
        case FilterMode::None:
            break;
    }
    // Dividing through by a0 here spares Process a division per sample.
    const double a0 = 1.0 + alpha;
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(-2.0 * cosw / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

// The order matters: z1_ needs the new output and the old z2_, so z2_ is updated last.
float BiquadFilter::Process(float x) {
    const float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

}  // namespace rr
