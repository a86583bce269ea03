// The clips by name: content registers them at start-up, animators look up the clips their
// controller's states name when they bind. Registering a name again replaces its clip for
// animators that bind from then on.
#pragma once

#include <memory>
#include <string>

#include "platform/assets/animation_clip.h"

namespace rr::AnimationClips {

void Register(const std::string& name, AnimationClip clip);
// The clip of that name, or null when none is registered.
std::shared_ptr<const AnimationClip> Find(const std::string& name);

}  // namespace rr::AnimationClips
