// While the wardrobe panel is shown, the menu camera looks down a little more from a little
// further back, so the chicken stands in the upper part of the screen, above the item grid, on
// any screen shape; when the panel hides, the camera goes back to where it was.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class ShopCamera : public Component {
public:
    Transform* camera = nullptr;  // scene
    DVec3 shopPosition{0, 1.8, 5.6};
    Vec3 shopAngles{21, 180, 0};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    DVec3 menuPosition_{0};
    Vec3 menuAngles_{0};
    bool moved_ = false;  // the camera is at the shop's pose, its menu pose remembered
};

}  // namespace rr
