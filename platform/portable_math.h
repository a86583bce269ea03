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
glm::dvec2 SinCos(double x);  // both, for the work of one
double Exp(double x);
double Atan2(double y, double x);
double Asin(double x);  // NaN outside [-1, 1]
double Acos(double x);  // NaN outside [-1, 1]

// glm::angleAxis and glm::slerp with the functions above.
template <typename T, glm::qualifier Q>
glm::qua<T, Q> AngleAxis(T radians, const glm::vec<3, T, Q>& axis) {
    const glm::dvec2 turn = SinCos(static_cast<double>(radians) / 2);
    const glm::vec<3, T, Q> v = axis * static_cast<T>(turn.x);
    return glm::qua<T, Q>(static_cast<T>(turn.y), v.x, v.y, v.z);
}
// The part of a slerp from x to y that is the same however far along it is, for blending
// between the same two rotations again and again.
template <typename T, glm::qualifier Q>
struct SlerpArc {
    glm::qua<T, Q> to{1, 0, 0, 0};  // y, or -y where that is the shorter way round
    bool nearlySame = true;         // sin(angle) would be near zero: blend linearly
    double angle = 0;
    T sinAngle = 0;
};
template <typename T, glm::qualifier Q>
SlerpArc<T, Q> ArcOf(const glm::qua<T, Q>& x, const glm::qua<T, Q>& y) {
    SlerpArc<T, Q> arc;
    arc.to = y;
    T cosTheta = glm::dot(x, y);
    if (cosTheta < 0) {
        arc.to = -y;
        cosTheta = -cosTheta;
    }
    arc.nearlySame = cosTheta > 1 - std::numeric_limits<T>::epsilon();
    if (!arc.nearlySame) {
        arc.angle = Acos(static_cast<double>(cosTheta));
        arc.sinAngle = static_cast<T>(Sin(arc.angle));
    }
    return arc;
}
template <typename T, glm::qualifier Q>
glm::qua<T, Q> Slerp(const glm::qua<T, Q>& x, const SlerpArc<T, Q>& arc, T a) {
    const glm::qua<T, Q>& z = arc.to;
    if (arc.nearlySame)
        return glm::qua<T, Q>(glm::mix(x.w, z.w, a), glm::mix(x.x, z.x, a), glm::mix(x.y, z.y, a),
                              glm::mix(x.z, z.z, a));
    return (static_cast<T>(Sin((1 - static_cast<double>(a)) * arc.angle)) * x +
            static_cast<T>(Sin(static_cast<double>(a) * arc.angle)) * z) /
           arc.sinAngle;
}
template <typename T, glm::qualifier Q>
glm::qua<T, Q> Slerp(const glm::qua<T, Q>& x, const glm::qua<T, Q>& y, T a) {
    return Slerp(x, ArcOf(x, y), a);
}

}  // namespace rr::PortableMath
