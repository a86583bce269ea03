// A straight road with hand-placed obstacles of each kind at known places, for scripted runs.
#pragma once

namespace rr {

class Scene;
void BuildTestTrackScene(Scene& scene);

}  // namespace rr
