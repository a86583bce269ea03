// The chicken's portrait on the sky, alone and square: what scripts/make_icons photographs for the
// phone page's home-screen icons.
#pragma once

namespace rr {

class Scene;
void BuildAppIconScene(Scene& scene);

}  // namespace rr
