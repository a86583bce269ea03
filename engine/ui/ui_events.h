// Turns presses and releases into button clicks: a press on a button and its release over the
// same button click it, and so does a key that is a button's shortcut. An advert overlay, when shown, is the only thing
// that can be pressed.
#pragma once

#include "../engine_only.h"
#include "engine/base/input_frame.h"
#include "platform/engine_ui.h"

namespace rr {

class Scene;

class UiEvents {
public:
    void Process(const InputFrame& input, Vec2 screen, Scene& scene, Scene& overlay, bool overlayOnly);
    // The topmost button under `point`, interactable or not; null when none.
    static Button* ButtonAt(Vec2 point, Vec2 screen, Scene& scene);
    // The first shown, pressable button that `key` is a shortcut of.
    static Button* ButtonForKey(Key key, Scene& scene);
    // The button held down since its press, until the release.
    const Button* pressed() const { return pressed_.get(); }

private:
    Ref<Button> pressed_;
};

}  // namespace rr
