// Polynomials and reductions after fdlibm's (Sun Microsystems, freely distributable): accurate
// to about an ulp, and above all identical on every IEEE double platform.
#include "platform/portable_math.h"

#include <cmath>
#include <limits>

namespace rr::PortableMath {

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;

// sin and cos on [-pi/4, pi/4].
double KernelSin(double x) {
    const double z = x * x, v = z * x;
    const double r =
        8.33333333332248946124e-03 +
        z * (-1.98412698298579493134e-04 +
             z * (2.75573137070700676789e-06 + z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)));
    return x + v * (-1.66666666666666324348e-01 + z * r);
}
double KernelCos(double x) {
    const double z = x * x;
    const double r = z * (4.16666666666666019037e-02 +
                          z * (-1.38888888888741095749e-03 +
                               z * (2.48015872894767294178e-05 +
                                    z * (-2.75573143513906633035e-07 +
                                         z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
    const double hz = 0.5 * z, w = 1.0 - hz;
    // 1 - z/2 loses low bits when rounded; (1 - w) - hz recovers them and adds them back with the
    // small terms.
    return w + (((1.0 - w) - hz) + z * r);
}

// x - n * pi/2 with pi/2 in three parts, so the remainder keeps its precision; n is returned
// modulo 4.
double Reduce(double x, int* quadrant) {
    // The nearest multiple of pi/2, which leaves y within about pi/4 of zero, where the kernels
    // hold. For x = 2, n is 1 and y about 0.4292, so the sine is KernelCos(0.4292), about 0.9093.
    const double n = std::floor(x * 6.36619772367581382433e-01 + 0.5);
    // Largest part first: it has few enough bits that n times it is exact for moderate n, and the
    // next two restore what it leaves out.
    double y = x - n * 1.57079632673412561417e+00;
    y -= n * 6.07710050630396597660e-11;
    y -= n * 2.02226624871116645580e-21;
    // floor keeps the result in 0..3 for negative n as well: n = -1 gives 3.
    const double q = n - 4.0 * std::floor(n / 4.0);
    *quadrant = static_cast<int>(q);
    return y;
}

// The sine of x = y + q * pi/2, from the reduced angle y and the quadrant q.
double InQuadrant(double y, int q) {
    // The mask wraps the q + 1 that a cosine passes, so 4 counts as 0.
    switch (q & 3) {
        case 0:
            return KernelSin(y);
        case 1:
            return KernelCos(y);
        case 2:
            return -KernelSin(y);
        default:
            return -KernelCos(y);
    }
}

double SinOrCos(double x, bool cosine) {
    // An infinity has no angle, and Reduce would cast a NaN quadrant to int.
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    // The axes an Euler turn leaves alone: what the polynomials give for either zero, at once.
    if (x == 0) return cosine ? 1.0 : 0.0;
    int q = 0;
    const double y = Reduce(x, &q);
    // A cosine is the sine a quarter turn further on: for x = 2 the quadrant goes from 1 to 2,
    // giving -KernelSin(0.4292), about -0.4161.
    return InQuadrant(y, cosine ? q + 1 : q);
}

double Atan(double x) {
    static const double hi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01, 9.82793723247329054082e-01,
                                1.57079632679489655800e+00};
    static const double lo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17, 1.39033110312309984516e-17,
                                6.12323399573676603587e-17};
    static const double aT[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
                                -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                                6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
                                -3.65315727442169155270e-02, 1.62858201153657823623e-02};
    if (std::isnan(x)) return x;
    const bool negative = x < 0;
    double ax = std::abs(x);
    // From 2^66 on, infinity included, the result no longer differs from pi/2.
    if (ax >= 7.378697629483821e+19) return negative ? -(hi[3] + lo[3]) : hi[3] + lo[3];
    int id = -1;
    if (ax >= 0.4375) {
        if (ax < 0.6875) {
            // The formula for c = 0.5 with both halves doubled. At 0.5 it gives 0, and the result
            // is hi[0].
            id = 0, ax = (2.0 * ax - 1.0) / (2.0 + ax);
        } else if (ax < 1.1875) {
            id = 1, ax = (ax - 1.0) / (ax + 1.0);
        } else if (ax < 2.4375) {
            id = 2, ax = (ax - 1.5) / (1.0 + 1.5 * ax);
        } else {
            id = 3, ax = -1.0 / ax;
        }
    }
    const double z = ax * ax, w = z * z;
    const double s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
    const double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
    // The small terms are joined with `lo` before they meet `hi`, so their low bits still count.
    const double r = id < 0 ? ax - ax * (s1 + s2) : hi[id] - ((ax * (s1 + s2) - lo[id]) - ax);
    return negative ? -r : r;
}

}  // namespace

double Sin(double x) { return SinOrCos(x, false); }
double Cos(double x) { return SinOrCos(x, true); }
// One reduction serves both values, and they equal what Sin and Cos return for the same x.
glm::dvec2 SinCos(double x) {
    if (!std::isfinite(x)) return glm::dvec2(std::numeric_limits<double>::quiet_NaN());
    if (x == 0) return {0.0, 1.0};
    int q = 0;
    const double y = Reduce(x, &q);
    return {InQuadrant(y, q), InQuadrant(y, q + 1)};
}

double Exp(double x) {
    if (std::isnan(x)) return x;
    // Past these two limits the result overflows a double or rounds to zero. They also catch the
    // infinities and keep k small enough for the cast to int.
    if (x > 709.782712893383973096) return std::numeric_limits<double>::infinity();
    if (x < -745.13321910194110842) return 0.0;
    // Splits x into k * ln 2 + r, so that the result is exp(r) * 2^k. For x = 1, k is 1 and r
    // about 0.3069; exp(r) is about 1.3591, doubled 2.7183.
    const double k = std::floor(x * 1.44269504088896338700e+00 + 0.5);
    // ln 2 comes in two parts: k times the first is exact, and `lo` carries the rest into the last
    // correction.
    const double hi = x - k * 6.93147180369123816490e-01, lo = k * 1.90821492927058770002e-10;
    const double r = hi - lo, t = r * r;
    const double c = r - t * (1.66666666666666019037e-01 +
                              t * (-2.77777777770155933842e-03 +
                                   t * (6.61375632143793436117e-05 +
                                        t * (-1.65339022054652515390e-06 + t * 4.13813679705723846039e-08))));
    const double y = 1.0 - ((lo - (r * c) / (2.0 - c)) - hi);
    return std::ldexp(y, static_cast<int>(k));  // exact: a power of two
}

double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (x == 0) {
        // -0 equals 0 in the comparison, so signbit tells them apart: with y zero, x = -0 gives pi
        // and x = +0 gives zero, both with y's sign.
        if (y == 0) return std::signbit(x) ? std::copysign(kPi, y) : y;
        return y > 0 ? kHalfPi : -kHalfPi;
    }
    const double a = Atan(std::abs(y / x));
    // The angle is found for the first quadrant, mirrored for negative x, then given y's sign: y =
    // -1, x = -1 goes from pi/4 to 3pi/4 to -3pi/4.
    return std::copysign(x > 0 ? a : kPi - a, y);
}

double Asin(double x) {
    // Written as a negated test so that a NaN fails it too.
    if (!(std::abs(x) <= 1)) return std::numeric_limits<double>::quiet_NaN();
    // The product keeps its precision near x = 1 and -1, where 1 - x * x would cancel the digits
    // that matter.
    return Atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double Acos(double x) {
    if (!(std::abs(x) <= 1)) return std::numeric_limits<double>::quiet_NaN();
    // Asin's two sides swapped; x = -1 gives Atan2(0, -1), which is pi.
    return Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

}  // namespace rr::PortableMath
