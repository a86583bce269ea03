// How many drawing-buffer pixels the page gives each CSS pixel: the device's own density is
// three or more on many phones, and filling that many pixels costs the frame. The player's
// "Graphics" choice picks the rule: auto starts at a ratio of 2 and steps down while frames run
// over budget, back up after a calm spell (each failed step up doubles the next wait), never
// below one pixel per CSS pixel, where text stays sharp; sharp keeps the device's density up to
// 3; fast draws one pixel per CSS pixel.
#pragma once

#include "../engine_only.h"
#include "platform/graphics_quality.h"

namespace rr {

class RenderScale {
public:
    static constexpr double kAutoCeiling = 2.0;
    static constexpr double kSharpCeiling = 3.0;
    static constexpr double kFloor = 1.0;
    static constexpr double kStep = 0.8;           // each step down keeps this share of the ratio
    static constexpr double kBudget = 1.0 / 60.0;  // seconds a frame may take
    static constexpr double kSlowFrame = 1.2 * kBudget;
    static constexpr double kStall = 0.25;       // longer gaps (a hidden page, a scene load) are not the drawing's
    static constexpr double kWindow = 0.5;       // seconds of frames judged together
    static constexpr int kFirstWaitWindows = 4;  // calm windows before the first step up
    static constexpr int kLongestWaitWindows = 64;

    void SetQuality(GraphicsQuality quality) { quality_ = quality; }
    // The screen's own density (the browser's devicePixelRatio); 1 until told.
    void SetDeviceRatio(double ratio);
    // One frame's real duration in seconds, from the start of one frame to the next.
    void CountFrame(double seconds);
    // Pixels per CSS pixel to draw at now.
    double Ratio() const;

private:
    void EndWindow();
    double AutoCeiling() const;
    double AutoFloor() const;

    GraphicsQuality quality_ = GraphicsQuality::Auto;
    double device_ = 1.0;
    double autoRatio_ = kAutoCeiling;
    double windowSeconds_ = 0;
    double slowSeconds_ = 0;
    int calmWindows_ = 0;
    int waitWindows_ = kFirstWaitWindows;
    bool justSteppedUp_ = false;
};

}  // namespace rr
