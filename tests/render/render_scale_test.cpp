#include "engine/render/render_scale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rr {
namespace {

// Frame times that add up to whole windows exactly.
constexpr double kOnTime = 1.0 / 64.0;
constexpr double kOverBudget = 1.0 / 32.0;

// `windows` windows of frames that each take `seconds`.
void Frames(RenderScale& scale, int windows, double seconds) {
    const int frames = static_cast<int>(std::ceil(RenderScale::kWindow / seconds));
    for (int w = 0; w < windows; ++w)
        for (int i = 0; i < frames; ++i) scale.CountFrame(seconds);
}

RenderScale OnScreen(double deviceRatio, int stored = 0) {
    RenderScale scale;
    scale.SetQuality(GraphicsQualityOf(stored));
    scale.SetDeviceRatio(deviceRatio);
    return scale;
}

TEST(RenderScaleTest, EachSettingCapsTheDevicesDensity) {
    const struct {
        int stored;
        double device, ratio;
    } cases[] = {
        {0, 3.0, 2.0}, {0, 1.5, 1.5},   {0, 0.75, 0.75},  // auto: at most 2
        {1, 3.5, 3.0}, {1, 2.0, 2.0},                     // sharp: up to 3
        {2, 3.0, 1.0}, {2, 0.75, 0.75},                   // fast: one pixel per CSS pixel
        {7, 3.0, 2.0}, {-1, 3.0, 2.0},                    // anything else stored reads as auto
        {0, 0.0, 1.0}, {0, -2.0, 1.0},                    // a device that reports nothing usable
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(OnScreen(c.device, c.stored).Ratio(), c.ratio) << c.stored << " on " << c.device;
    }
}

TEST(RenderScaleTest, AutoStepsDownWhileFramesRunOverBudgetButNotBelowTheFloor) {
    RenderScale scale = OnScreen(3.0);
    Frames(scale, 1, kOverBudget);
    EXPECT_DOUBLE_EQ(scale.Ratio(), 2.0 * RenderScale::kStep);
    Frames(scale, 20, kOverBudget);
    EXPECT_DOUBLE_EQ(scale.Ratio(), RenderScale::kFloor);
    // A window with a few slow frames among on-time ones is not over budget.
    RenderScale mixed = OnScreen(3.0);
    for (int i = 0; i < 40; ++i) mixed.CountFrame(i % 4 == 0 ? kOverBudget : kOnTime);
    EXPECT_DOUBLE_EQ(mixed.Ratio(), 2.0);
    // A screen that manages a few frames a second steps down within the same half second.
    RenderScale crawling = OnScreen(3.0);
    for (int i = 0; i < 4; ++i) crawling.CountFrame(0.125);
    EXPECT_DOUBLE_EQ(crawling.Ratio(), 2.0 * RenderScale::kStep);
}

TEST(RenderScaleTest, AutoStepsBackUpAfterACalmSpellAndWaitsLongerAfterAFailedTry) {
    RenderScale scale = OnScreen(3.0);
    Frames(scale, 2, kOverBudget);
    const double low = scale.Ratio();
    Frames(scale, RenderScale::kFirstWaitWindows - 1, kOnTime);
    EXPECT_DOUBLE_EQ(scale.Ratio(), low) << "not before the calm spell is over";
    Frames(scale, 1, kOnTime);
    const double tried = scale.Ratio();
    EXPECT_DOUBLE_EQ(tried, low / RenderScale::kStep);
    Frames(scale, 1, kOverBudget);  // the step up did not hold
    EXPECT_DOUBLE_EQ(scale.Ratio(), low);
    Frames(scale, 2 * RenderScale::kFirstWaitWindows - 1, kOnTime);
    EXPECT_DOUBLE_EQ(scale.Ratio(), low) << "twice the wait before the next try";
    Frames(scale, 1, kOnTime);
    EXPECT_DOUBLE_EQ(scale.Ratio(), tried);
    Frames(scale, 100, kOnTime);
    EXPECT_DOUBLE_EQ(scale.Ratio(), RenderScale::kAutoCeiling) << "never above the ceiling";
}

TEST(RenderScaleTest, StallsAndTheFixedSettingsLeaveTheRatioAlone) {
    RenderScale stalled = OnScreen(3.0);
    for (int i = 0; i < 10; ++i) stalled.CountFrame(1.0);  // a hidden page, a scene load
    for (int i = 0; i < 10; ++i) stalled.CountFrame(-1.0);
    EXPECT_DOUBLE_EQ(stalled.Ratio(), 2.0);
    RenderScale sharp = OnScreen(3.0, 1);
    Frames(sharp, 10, kOverBudget);
    EXPECT_DOUBLE_EQ(sharp.Ratio(), 3.0);
    // Back to auto, the ratio follows the frames again.
    sharp.SetQuality(GraphicsQuality::Auto);
    Frames(sharp, 1, kOverBudget);
    EXPECT_DOUBLE_EQ(sharp.Ratio(), 2.0 * RenderScale::kStep);
}

}  // namespace
}  // namespace rr
