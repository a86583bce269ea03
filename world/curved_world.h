// Bends the world: sets the global shader values the world's shaders curve the road with.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class CurvedWorld : public Component {
public:
    float curvature = 2;
    float trimming = 0.06f;

    // "_Curvature" as given, "_Trimming" clamped to 0..1.
    static void SetValues(float curvature, float trimming);

protected:
    void Start() override { SetValues(curvature, trimming); }
};

}  // namespace rr
