// The portable sine and cosine: SinCos gives what Sin and Cos give, bit for bit, where an Euler
// turn or a slerp may ask (zero of either sign, small, large, negative, not finite).
#include "platform/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace rr {
namespace {

uint64_t Bits(double v) {
    uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(PortableMath, SinCosIsSinAndCosBitForBit) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const double x : {0.0, -0.0, 1e-300, -1e-12, 0.1, 0.7853981633974483, 1.5707963267948966, 2.5, -3.3, 100.0,
                           -12345.678, 1e15, inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        const glm::dvec2 both = PortableMath::SinCos(x);
        const double sin = PortableMath::Sin(x), cos = PortableMath::Cos(x);
        if (std::isnan(sin)) {
            EXPECT_TRUE(std::isnan(both.x) && std::isnan(both.y) && std::isnan(cos)) << x;
            continue;
        }
        EXPECT_EQ(Bits(both.x), Bits(sin)) << x;
        EXPECT_EQ(Bits(both.y), Bits(cos)) << x;
    }
    // Either zero: the sine is +0 and the cosine 1, as the polynomials make them.
    EXPECT_EQ(Bits(PortableMath::Sin(-0.0)), Bits(0.0));
    EXPECT_EQ(PortableMath::Cos(-0.0), 1.0);
}

}  // namespace
}  // namespace rr
