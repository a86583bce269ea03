// Start-up registration of every animation clip of the content.
#pragma once

namespace rr {

// Registers the chicken's, the camera shake's and the rocket pack's clips. Call once at start-up,
// before the first frame of a scene whose animators use them.
void RegisterAnimations();

}  // namespace rr
