// A plain scene that stands in for the wheel of fortune until it is built: the coin bank and a
// way back to the menu, so every button of a run leads somewhere.
#pragma once

namespace rr {

class Scene;
void BuildPlaceholderWheelScene(Scene& scene);

}  // namespace rr
