// Sine, cosine, exponential and arc functions that give the same bits on every platform: the
// C libraries of the desktop and of the page round them differently, and a replay of a run must
// not depend on which one played it. Built from additions, multiplications, divisions and
// square roots only, which IEEE arithmetic rounds the same everywhere.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace rr::PortableMath {

double Sin(double x);
double Cos(double x);
double Exp(double x);
double Atan2(double y, double x);
double Asin(double x);  // NaN outside [-1, 1]
double Acos(double x);  // NaN outside [-1, 1]

// glm::angleAxis and glm::slerp with the functions above.
template <typename T, glm::qualifier Q>
glm::qua<T, Q> AngleAxis(T radians, const glm::vec<3, T, Q>& axis) {
    const double half = static_cast<double>(radians) / 2;
    const glm::vec<3, T, Q> v = axis * static_cast<T>(Sin(half));
    return glm::qua<T, Q>(static_cast<T>(Cos(half)), v.x, v.y, v.z);
}
template <typename T, glm::qualifier Q>
glm::qua<T, Q> Slerp(const glm::qua<T, Q>& x, const glm::qua<T, Q>& y, T a) {
    glm::qua<T, Q> z = y;
    T cosTheta = glm::dot(x, y);
    if (cosTheta < 0) {
        z = -y;
        cosTheta = -cosTheta;
    }
    // Nearly the same rotation: sin(angle) would be near zero, so blend linearly.
    if (cosTheta > 1 - std::numeric_limits<T>::epsilon())
        return glm::qua<T, Q>(glm::mix(x.w, z.w, a), glm::mix(x.x, z.x, a), glm::mix(x.y, z.y, a),
                              glm::mix(x.z, z.z, a));
    const double angle = Acos(static_cast<double>(cosTheta));
    return (static_cast<T>(Sin((1 - static_cast<double>(a)) * angle)) * x +
            static_cast<T>(Sin(static_cast<double>(a) * angle)) * z) /
           static_cast<T>(Sin(angle));
}

}  // namespace rr::PortableMath
