#include "engine/session/refresh_snap.h"

#include <cmath>

namespace rr {

float SnapToRefresh(float measured) {
    // Rates of common displays; 72 and 75 lie 4% apart, so the tolerance stays below that.
    static constexpr float kRates[] = {30, 60, 72, 75, 90, 120, 144, 165, 240};
    static constexpr float kTolerance = 0.03f;
    for (const float rate : kRates) {
        const float interval = 1.0f / rate;
        if (std::abs(measured - interval) <= kTolerance * interval) return interval;
    }
    return measured;
}

}  // namespace rr
