/*
 * Turns one frame of input into button clicks. Keys click at once; a pointer press is remembered
 * in `pressed_` and clicks only when released over the same button. The overlay is asked before
 * the scene, and the scene not at all when `overlayOnly` is set.
 */
#include "engine/ui/ui_events.h"

#include "platform/engine_scene.h"

namespace rr {

// A button that is not interactable can still be returned: it covers what lies below it, and
// Process then registers no press.
Button* UiEvents::ButtonAt(Vec2 point, Vec2 screen, Scene& scene) {
    Button* best = nullptr;
    int bestOrder = 0;
    scene.ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        auto* b = o.GetComponent<Button>();
        auto* r = o.GetComponent<UiRect>();
        if (!b || !r || !b->enabled() || !r->ScreenRect(screen).Contains(point)) return;
        const Canvas* c = o.GetComponentInParent<Canvas>();
        const int order = c ? c->sortingOrder : 0;
        // Later in the tree draws later, so it is on top among equals.
        if (!best || order >= bestOrder) {
            best = b;
            bestOrder = order;
        }
    });
    return best;
}

// The first match in tree order wins. Unlike in ButtonAt, a button that is not interactable is
// passed over, so another with the same shortcut can answer.
Button* UiEvents::ButtonForKey(Key key, Scene& scene) {
    Button* found = nullptr;
    scene.ForEachObject([&](GameObject& o) {
        if (found || !o.activeInHierarchy()) return;
        auto* b = o.GetComponent<Button>();
        if (b && b->enabled() && b->interactable)
            for (Key k : b->shortcuts)
                if (k == key) found = b;
    });
    return found;
}

void UiEvents::Process(const InputFrame& in, Vec2 screen, Scene& scene, Scene& overlay, bool overlayOnly) {
    for (Key key : in.keysDown) {
        Button* b = ButtonForKey(key, overlay);
        if (!b && !overlayOnly) b = ButtonForKey(key, scene);
        if (b) b->Click();
    }
    bool down = in.mouseDown;
    bool up = in.mouseUp;
    Vec2 at = in.mouse;
    // Only the first touch counts, and its position replaces the mouse's.
    if (!in.touches.empty()) {
        const Touch& t = in.touches.front();
        at = t.position;
        down = down || t.phase == TouchPhase::Began;
        up = up || t.phase == TouchPhase::Ended;
        if (t.phase == TouchPhase::Canceled) {  // the system took the finger: no click
            pressed_ = nullptr;
        }
    }
    // Handled before the release, so a press and release within one frame still click.
    if (down) {
        Button* b = ButtonAt(at, screen, overlay);
        if (!b && !overlayOnly) b = ButtonAt(at, screen, scene);
        pressed_ = (b && b->interactable) ? b : nullptr;
    }
    if (up) {
        Button* b = pressed_.get();
        // Cleared before the click runs, and also when the release lands outside the button.
        pressed_ = nullptr;
        if (!b) return;
        auto* r = b->gameObject().GetComponent<UiRect>();
        // A button switched off or blocked while held no longer clicks.
        if (b->enabled() && b->interactable && b->gameObject().activeInHierarchy() && r &&
            r->ScreenRect(screen).Contains(at))
            b->Click();
    }
}

}  // namespace rr
