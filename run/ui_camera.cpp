/*
 * Hands the object's canvas to the UI camera and restricts that camera to uiLayer.
 */
#include "run/ui_camera.h"

namespace rr {

void UI_Camera::ActiveUICamera() {
    auto* canvas = gameObject().GetComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = UIcamera;
    UIcamera->cullingMask = uiLayer;
}

}  // namespace rr
