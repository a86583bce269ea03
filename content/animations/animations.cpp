// Registers the content's animation clips; see animations.h.
#include "content/animations/animations.h"

#include "content/animations/camera_shake_animations.h"
#include "content/animations/chicken_animations.h"
#include "content/animations/cook_animations.h"
#include "content/animations/menu_chicken_animations.h"
#include "content/animations/rocket_pack_animations.h"

namespace rr {

// Calls one register function for each clip header included above and builds no clip itself, so a
// new clip set joins this pass only once its call is added here.
void RegisterAnimations() {
    RegisterChickenClips();
    RegisterMenuChickenClips();
    RegisterCameraShakeClips();
    RegisterRocketPackClips();
    RegisterCookClips();
}

}  // namespace rr
