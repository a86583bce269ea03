// The scene between the accepted terms and the very first run: a start control.
#pragma once

namespace rr {

class Scene;
void BuildFirstLaunchScene(Scene& scene);

}  // namespace rr
