// The table of registered animation clips; see animation_clips.h.
#include "platform/assets/animation_clips.h"

#include <map>

namespace rr::AnimationClips {

namespace {
// The table is built on first use, so a clip registered from another file's static initializer
// finds it ready.
std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& Table() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> table;
    return table;
}
}  // namespace

void Register(const std::string& name, AnimationClip clip) {
    // Registering a name again replaces its clip; whoever holds the old shared_ptr keeps the old
    // clip alive.
    Table()[name] = std::make_shared<const AnimationClip>(std::move(clip));
}

std::shared_ptr<const AnimationClip> Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

}  // namespace rr::AnimationClips
