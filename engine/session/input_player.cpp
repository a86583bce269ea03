#include "engine/session/input_player.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/session/session_values.h"
#include "engine/ui/ui_events.h"
#include "platform/engine_ui.h"

namespace rr {

namespace {
// The clock adds up float frame times (0.02f is a little under 0.02), so after 50 frames it can
// fall short of 1 s by a rounding: an event within this much of the clock has been reached.
constexpr double kClockSlack = 1e-5;
}  // namespace

InputPlayer::InputPlayer(const InputScript& script, Vec2 screen, float frameSeconds)
    : script_(script), used_(script.events.size(), false), screen_(screen), frameSeconds_(frameSeconds) {}

bool InputPlayer::PlayLine(const std::string& line) {
    if (line.empty()) return false;  // most frames: nothing to play, so nothing to parse
    InputScript parsed;
    std::string error;
    if (!InputScript::Parse("0 " + line, "autoplay", &parsed, &error) || parsed.events.size() != 1) return false;
    Play(parsed.events.front());
    return true;
}

void InputPlayer::Unfold(const ScriptEvent& e) {
    using T = ScriptEvent::Type;
    if (e.type == T::Click) {
        GameObject* target = FindObject(e.object);
        auto* rect = target ? target->GetComponent<UiRect>() : nullptr;
        if (!rect) {
            std::fprintf(stderr, "input:%d: no shown button named %s; click skipped\n", e.line,
                         Quoted(e.object).c_str());
            return;
        }
        ScriptEvent press = e, release = e;
        press.type = T::Press;
        release.type = T::Release;
        press.position = release.position = rect->ScreenRect(screen_).Centre();
        steps_.push_back({0, press});
        steps_.push_back({1, release});
        return;
    }
    if (e.type == T::Swipe) {
        const Vec2 centre = screen_ * 0.5f;
        ScriptEvent s = e;
        s.type = T::Press;
        s.position = centre;
        steps_.push_back({0, s});
        s.type = T::Move;
        s.position = centre + e.direction * kSwipeStepPixels;
        steps_.push_back({1, s});
        s.position = centre + e.direction * (2 * kSwipeStepPixels);
        steps_.push_back({2, s});
        s.type = T::Release;
        steps_.push_back({3, s});
        return;
    }
    steps_.push_back({0, e});
}

void InputPlayer::Apply(const ScriptEvent& e, InputFrame& f) {
    using T = ScriptEvent::Type;
    switch (e.type) {
        case T::Press:
            f.mouseDown = true;
            held_ = true;
            pointer_ = e.position;
            break;
        case T::Move:
            pointer_ = e.position;
            break;
        case T::Release:
            f.mouseUp = true;
            held_ = false;
            pointer_ = e.position;
            break;
        case T::TouchBegin:
            touches_.Begin(e.id, e.position);
            break;
        case T::TouchMove:
            touches_.Move(e.id, e.position);
            break;
        case T::TouchEnd:
            touches_.End(e.id, e.position);
            break;
        case T::Key:
            f.keysDown.push_back(e.key);
            break;
        case T::FocusLost:
            f.focusLost = true;
            break;
        case T::FocusGained:
            f.focusGained = true;
            break;
        case T::Clock:
            f.clockShift += e.clockSeconds;
            break;
        case T::Click:
        case T::Swipe:
        case T::FrameTime:
            break;  // unfolded into the above, or taken before the frame began
    }
}

InputFrame InputPlayer::Next(double frameStart) {
    touches_.NextFrame();
    const auto& events = script_.events;
    // A frame time reaches the first frame that starts at or after it and sets that frame's
    // length; the other events reach the first frame that ends at or after them.
    for (size_t i = next_; i < events.size() && events[i].time <= frameStart + kClockSlack; ++i)
        if (events[i].type == ScriptEvent::Type::FrameTime) frameSeconds_ = events[i].seconds;
    const double frameEnd = frameStart + frameSeconds_;
    for (size_t i = next_; i < events.size() && events[i].time <= frameEnd + kClockSlack; ++i) {
        const ScriptEvent& e = events[i];
        if (used_[i] || (e.type == ScriptEvent::Type::FrameTime && e.time > frameStart + kClockSlack)) continue;
        used_[i] = true;
        if (e.type != ScriptEvent::Type::FrameTime) Unfold(e);
    }
    while (next_ < events.size() && used_[next_]) ++next_;

    InputFrame f;
    // In place: most frames have no step at all, and then this costs nothing.
    for (const Step& s : steps_)
        if (s.delay == 0) Apply(s.event, f);
    std::erase_if(steps_, [](const Step& s) { return s.delay == 0; });
    for (Step& s : steps_) --s.delay;
    f.mouseHeld = held_;
    f.mouse = pointer_;
    touches_.AppendTo(f);
    return f;
}

}  // namespace rr
