// A plain main menu that stands in until the real one is built: the title, the best score,
// the coin bank and a button that starts a run.
#pragma once

namespace rr {

class Scene;
void BuildPlaceholderMenuScene(Scene& scene);

}  // namespace rr
