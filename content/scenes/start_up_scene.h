// The scene the game opens with: the terms panel of the first launch and the loading bar.
#pragma once

namespace rr {

class Scene;
void BuildStartUpScene(Scene& scene);

}  // namespace rr
