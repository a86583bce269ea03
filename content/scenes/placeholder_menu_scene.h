// Plain scenes that stand in until the real ones are built: a main menu (the title, the best
// score, the coin bank and a button that starts a run) and the wheel of fortune's scene (the coin
// bank and a way back to the menu), so every button of a run leads somewhere.
#pragma once

namespace rr {

class Scene;
void BuildPlaceholderMenuScene(Scene& scene);
void BuildPlaceholderWheelScene(Scene& scene);

}  // namespace rr
