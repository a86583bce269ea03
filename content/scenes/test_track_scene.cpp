#include "content/scenes/test_track_scene.h"

#include "platform/engine_scene.h"
#include "runner/swipe_manager.h"

namespace rr {

void BuildTestTrackScene(Scene& scene) {
    scene.CreateObject("SwipeManager").AddComponent<SwipeManager>();
}

}  // namespace rr
