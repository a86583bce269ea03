#include "engine/render/render_scale.h"

#include <algorithm>

namespace rr {

void RenderScale::SetDeviceRatio(double ratio) {
    device_ = ratio > 0 ? ratio : 1.0;
    autoRatio_ = std::clamp(autoRatio_, AutoFloor(), AutoCeiling());
}

double RenderScale::AutoCeiling() const { return std::min(device_, kAutoCeiling); }

// A screen coarser than one pixel per CSS pixel is drawn at its own density.
double RenderScale::AutoFloor() const { return std::min(device_, kFloor); }

void RenderScale::CountFrame(double seconds) {
    if (quality_ != GraphicsQuality::Auto || !(seconds > 0) || seconds > kStall) return;  // NaN too
    windowSeconds_ += seconds;
    if (seconds > kSlowFrame) slowSeconds_ += seconds;
    if (windowSeconds_ >= kWindow) EndWindow();
}

void RenderScale::EndWindow() {
    // Judged by the share of the time spent in slow frames: a slow screen that draws a few frames
    // a second steps down as soon as a fast one.
    const bool overBudget = slowSeconds_ > 0.5 * windowSeconds_;
    const bool calm = slowSeconds_ < 0.1 * windowSeconds_;
    windowSeconds_ = slowSeconds_ = 0;
    if (overBudget) {
        // A step up that did not hold: wait twice as long before the next try.
        if (justSteppedUp_) waitWindows_ = std::min(2 * waitWindows_, kLongestWaitWindows);
        autoRatio_ = std::max(AutoFloor(), autoRatio_ * kStep);
        calmWindows_ = 0;
        justSteppedUp_ = false;
        return;
    }
    justSteppedUp_ = false;
    calmWindows_ = calm ? calmWindows_ + 1 : 0;
    if (calmWindows_ >= waitWindows_ && autoRatio_ < AutoCeiling()) {
        autoRatio_ = std::min(AutoCeiling(), autoRatio_ / kStep);
        calmWindows_ = 0;
        justSteppedUp_ = true;
    }
}

double RenderScale::Ratio() const {
    switch (quality_) {
        case GraphicsQuality::Sharp:
            return std::min(device_, kSharpCeiling);
        case GraphicsQuality::Fast:
            return AutoFloor();
        case GraphicsQuality::Auto:
            break;
    }
    return autoRatio_;
}

}  // namespace rr
