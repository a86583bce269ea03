/*
 * Swaps the camera's local pose when enabled and restores the remembered one when disabled; moved_
 * pairs the two, so a repeated enable cannot save the shop's pose as the menu's.
 */
#include "wardrobe/shop_camera.h"

namespace rr {

void ShopCamera::OnEnable() {
    if (!camera || moved_) return;
    moved_ = true;
    menuPosition_ = camera->localPosition();
    menuAngles_ = camera->localEulerAngles();
    camera->SetLocalPosition(shopPosition);
    camera->SetLocalEulerAngles(shopAngles);
}

void ShopCamera::OnDisable() {
    if (!camera || !moved_) return;
    moved_ = false;
    camera->SetLocalPosition(menuPosition_);
    camera->SetLocalEulerAngles(menuAngles_);
}

}  // namespace rr
