// Live frame times snap to a display's refresh interval when within 3% of one, and stay as
// measured otherwise (a late frame, an unusual display), so the game keeps real time.
#include "engine/session/refresh_snap.h"

#include <gtest/gtest.h>

namespace rr {
namespace {

TEST(RefreshSnap, NearARefreshIntervalSnapsToItElseStaysAsMeasured) {
    const struct {
        float measured, expected;
    } cases[] = {
        {0.0166f, 1.0f / 60},  {0.0171f, 1.0f / 60},  {0.0162f, 1.0f / 60},   {1.0f / 59.94f, 1.0f / 60},
        {0.01389f, 1.0f / 72}, {0.01334f, 1.0f / 75}, {0.00836f, 1.0f / 120}, {0.0334f, 1.0f / 30},
        {0.0200f, 0.0200f},    {0.0250f, 0.0250f},    {0.1f, 0.1f},           {0.0005f, 0.0005f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(SnapToRefresh(c.measured), c.expected) << c.measured;
}

}  // namespace
}  // namespace rr
