/*
 * Feeds tables of strings to two helpers, one turning a multisampling setting into a sample count
 * and one judging a GL renderer name, without opening a window.
 */
#include "engine/backends/desktop/gl_window.h"

#include <gtest/gtest.h>

namespace rr {
namespace {

// Text that is no usable count falls back to kMsaaAuto rather than to off: 17, -2, 4x and the
// empty string.
TEST(GlWindowTest, MsaaSettingReadsAutoOffOnAndCounts) {
    const struct {
        const char* text;
        int samples;
    } cases[] = {
        {"auto", kMsaaAuto}, {"off", 0},        {"on", kMsaaAutoSamples}, {"0", 0},        {"8", 8},
        {"16", 16},          {"17", kMsaaAuto}, {"-2", kMsaaAuto},        {"", kMsaaAuto}, {"4x", kMsaaAuto},
    };
    for (const auto& c : cases) EXPECT_EQ(MsaaSamplesFromSetting(c.text), c.samples) << '"' << c.text << '"';
}

// The AMD name contains LLVM too, so matching that word alone would misjudge a real GPU.
TEST(GlWindowTest, MesaSoftwareRenderersAreNotRealGpus) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace rr
