// The wheel of fortune's scene: the wheel on its stand with the pointer over its top, the coin
// total, the prize label, the spin button and the way back to the menu.
#pragma once

namespace rr {

class Scene;
void BuildWheelOfFortuneScene(Scene& scene);

}  // namespace rr
