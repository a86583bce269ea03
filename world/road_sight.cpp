#include "world/road_sight.h"

#include <algorithm>

#include "run/camera_follow.h"
#include "world/curved_world.h"

namespace rr {

double RoadSightDistance(double height) {
    // The camera as it follows a chicken on the ground, and the world bend as the renderer
    // lowers a point `depth` ahead of the camera.
    const CameraFollow camera;
    const CurvedWorld world;
    const double eyeHeight = camera.offset.y, eyeBack = -camera.offset.z;
    auto drop = [&](double depth) {
        const double d = std::max(depth - std::clamp(world.trimming, 0.0f, 1.0f) * 100.0, 0.0);
        return world.curvature * 0.001 * d * d;
    };
    constexpr double kStep = 0.05;
    double crest = -1e300;  // the steepest sight line over the road seen so far (its slope)
    double seen = 0;
    for (double depth = kStep; depth < 1000; depth += kStep) {
        const double ahead = depth - eyeBack;
        if (ahead > 0 && (height - eyeHeight - drop(depth)) / depth > crest) seen = ahead;
        crest = std::max(crest, (-eyeHeight - drop(depth)) / depth);
    }
    return seen;
}

}  // namespace rr
