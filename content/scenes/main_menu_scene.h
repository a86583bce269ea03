// The main menu: the farm with the dancing chicken and its intro, the high score, the coin bank,
// the reward chest, the sound switch, the settings panel, the wardrobe's panel (empty until the
// wardrobe lands), the rate panel and the start of a run.
#pragma once

namespace rr {

class Scene;
void BuildMainMenuScene(Scene& scene);

}  // namespace rr
