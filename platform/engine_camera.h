// Cameras and the light: what the renderer draws the world from and with.
#pragma once

#include <cmath>

#include "platform/engine_physics.h"
#include "platform/engine_ui.h"

namespace rr {

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200;
    LayerMask cullingMask = ~0u;
    int depth = 0;  // the world is drawn from the lowest-depth camera that sees anything
    Color background{0.55f, 0.78f, 0.95f, 1};
    // On a screen narrower than this (width / height) the view widens to keep the same width in
    // sight, as a portrait layout needs on taller phones; 0 keeps `fieldOfView` on every screen.
    float minAspect = 0;

    // The vertical field of view drawn on a screen of `aspect`.
    float FieldOfViewFor(float aspect) const {
        if (aspect <= 0 || aspect >= minAspect) return fieldOfView;
        const float halfTan = std::tan(fieldOfView * kDegreesToRadians / 2) * minAspect / aspect;
        return 2 * std::atan(halfTan) / kDegreesToRadians;
    }

private:
    static constexpr float kDegreesToRadians = 3.14159265f / 180;
};

class DirectionalLight : public Component {
public:
    Vec3 direction{-0.4f, -1.0f, 0.5f};
    Color color{1, 0.97f, 0.9f, 1};
    Color ambient{0.45f, 0.5f, 0.55f, 1};
};

}  // namespace rr
