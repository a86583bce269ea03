// Switches the interface canvas to the dedicated UI camera when a new record is shown.
#pragma once

#include "platform/engine_camera.h"

namespace rr {

class UI_Camera : public Component {
public:
    Camera* UIcamera = nullptr;  // scene
    LayerMask uiLayer = 0;       // scene

    void ActiveUICamera();
};

}  // namespace rr
