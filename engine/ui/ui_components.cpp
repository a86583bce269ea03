// Layout of interface rectangles and the shared number formats.
#include <algorithm>
#include <string>

#include "platform/engine_ui.h"

namespace rr {

float Canvas::ScaleFor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

namespace {
// The product of the local scales from `t` up to its canvas (the canvas's own excluded).
Vec2 ScaleUpToCanvas(const Transform* t) {
    Vec2 s{1, 1};
    for (; t && !t->gameObject().GetComponent<Canvas>(); t = t->parent()) s *= Vec2(t->localScale());
    return s;
}
}  // namespace

Vec2 UiRect::LossyScale() const { return ScaleUpToCanvas(&transform()); }

UiRect::Rect UiRect::ScreenRect(Vec2 screen) const {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFor(screen) : 1.0f;
    Rect parentRect{{0, 0}, screen};
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) break;
        if (const UiRect* r = t->gameObject().GetComponent<UiRect>()) {
            parentRect = r->ScreenRect(screen);
            break;
        }
    }
    // Tweens and timelines animate the interface through the transforms.
    const Vec2 parentScale = ScaleUpToCanvas(transform().parent());
    const Vec2 moved = offset + Vec2(transform().localPosition());
    const Vec2 at = parentRect.min + anchor * (parentRect.max - parentRect.min) + moved * parentScale * scale;
    const Vec2 extent =
        (stretch ? parentRect.max - parentRect.min : size * parentScale * scale) * Vec2(transform().localScale());
    const Vec2 min = at - pivot * extent;
    return {min, min + extent};
}

void Button::Click() {
    // Copy: a handler may add listeners or replace the scene.
    auto handlers = onClick_;
    for (auto& h : handlers) h();
}

std::string FormatSixDigits(long long value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string FormatPlain(long long value) { return std::to_string(value); }

std::string FormatSigned(long long value) { return value > 0 ? "+" + std::to_string(value) : std::to_string(value); }

}  // namespace rr
