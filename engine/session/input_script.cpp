/*
 * Turns script text into a list of timed events plus the session values of a recording. Each line
 * loses its comment, gives up its time and is then routed by its next word: session words fill the
 * InputScript directly, and the rest go through a table of event readers. The readers share one
 * view of the line and take words off its front, so whatever is left afterwards is reported as
 * unexpected. The first fault ends the parse with its line number, and a full read ends by sorting
 * the events by time.
 */
#include "engine/session/input_script.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/session/session_values.h"
#include "platform/text_scan.h"

namespace rr {

namespace {

using T = ScriptEvent::Type;
using TextScan::NextWord;

// Takes the word off `in` even when it is not a number.
bool ReadNumber(std::string_view& in, double* out) { return ParseNumber(NextWord(in), out); }

bool ReadPoint(std::string_view& in, ScriptEvent* e, std::string*) {
    double x, y;
    if (!ReadNumber(in, &x) || !ReadNumber(in, &y)) return false;
    e->position = Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

bool ReadTouch(std::string_view& in, ScriptEvent* e, std::string*) {
    double id;
    // Whole and in range before the cast, so the id always fits an int; 1.5 and -1 are refused.
    if (!ReadNumber(in, &id) || id != std::floor(id) || id < 0 || id > 1e6) return false;
    e->id = static_cast<int>(id);
    // Null is fine here because ReadPoint ignores its last parameter.
    return ReadPoint(in, e, nullptr);
}

// Leaves `in` alone, so in "focus-lost now" the extra word is caught by Unexpected.
bool ReadNothing(std::string_view&, ScriptEvent*, std::string*) { return true; }

bool ReadKey(std::string_view& in, ScriptEvent* e, std::string* why) {
    const std::string_view name = NextWord(in);
    // A missing name leaves `why` empty, so ParseEvent falls back to "key needs a NAME"; an
    // unknown name gets its own message below.
    if (name.empty()) return false;
    if (KeyFromName(name, &e->key)) return true;
    *why = "unknown key " + Quoted(name);
    return false;
}

// Gives a unit vector with y up, which InputPlayer multiplies by its step length in pixels.
bool ReadSwipe(std::string_view& in, ScriptEvent* e, std::string*) {
    const std::string_view d = NextWord(in);
    if (d == "left")
        e->direction = {-1, 0};
    else if (d == "right")
        e->direction = {1, 0};
    else if (d == "up")
        e->direction = {0, 1};
    else if (d == "down")
        e->direction = {0, -1};
    else
        return false;
    return true;
}

// Every event a script may hold: its name, what it reads after the name, and what it needs when
// that fails.
struct EventKind {
    const char* name;
    T type;
    bool (*read)(std::string_view& in, ScriptEvent* e, std::string* why);  // `why` when not `needs`
    const char* needs;
};
// The session words are absent because Parse takes them before it consults this table.
constexpr EventKind kEvents[] = {
    {"press", T::Press, ReadPoint, "X Y"},
    {"move", T::Move, ReadPoint, "X Y"},
    {"release", T::Release, ReadPoint, "X Y"},
    {"touch-begin", T::TouchBegin, ReadTouch, "ID X Y"},
    {"touch-move", T::TouchMove, ReadTouch, "ID X Y"},
    {"touch-end", T::TouchEnd, ReadTouch, "ID X Y"},
    {"key", T::Key, ReadKey, "a NAME"},
    {"click", T::Click,
     [](std::string_view& in, ScriptEvent* e, std::string*) {
         e->object = NextWord(in);
         return !e->object.empty();
     },
     "an OBJECT name"},
    {"swipe", T::Swipe, ReadSwipe, "left, right, up or down"},
    {"frame-time", T::FrameTime,
     [](std::string_view& in, ScriptEvent* e, std::string*) { return ParseFrameSeconds(NextWord(in), &e->seconds); },
     "seconds between 0 and 1"},
    {"focus-lost", T::FocusLost, ReadNothing, ""},
    {"focus-gained", T::FocusGained, ReadNothing, ""},
    // A century either way covers any wait the game has.
    {"clock", T::Clock,
     [](std::string_view& in, ScriptEvent* e, std::string*) {
         // The sign is kept, so -3600 sets the clock back an hour. A NaN fails the comparison.
         return ReadNumber(in, &e->clockSeconds) && std::abs(e->clockSeconds) <= 3.2e9;
     },
     "+SECONDS or -SECONDS"},
};

// Parses one event after its time; returns an empty string or what is wrong.
std::string ParseEvent(std::string_view name, std::string_view& in, ScriptEvent* e) {
    for (const EventKind& kind : kEvents) {
        if (name != kind.name) continue;
        e->type = kind.type;
        std::string why;
        if (kind.read(in, e, &why)) return "";
        // A reader's own message wins over the general one: "press 10" lacks its Y and yields
        // "press needs X Y".
        return why.empty() ? std::string(name) + " needs " + kind.needs : why;
    }
    return "unknown event " + Quoted(name);
}

// What is wrong with words left after a line's event: empty when there are none.
std::string Unexpected(std::string_view rest) {
    // `rest` is a copy, so looking for an extra word does not consume the caller's view. Only the
    // first extra word is named.
    const std::string_view extra = NextWord(rest);
    return extra.empty() ? "" : "unexpected " + Quoted(extra);
}

// The session lines of a recording: the seed, the first scene and the screen size.
std::string ParseSessionLine(std::string_view name, std::string_view& in, InputScript* out) {
    // Read for every session word; for a pose it is the X.
    const std::string_view v = NextWord(in);
    if (name == "seed") {
        out->hasSeed = ParseSeed(v, &out->seed);
        return out->hasSeed ? "" : "seed needs a whole number";
    }
    if (name == "scene") {
        out->scene = v;
        return v.empty() ? "scene needs a NAME" : "";
    }
    if (name == "daily") {
        out->daily = v;
        return IsDate(v) ? "" : "daily needs a date YYYY-MM-DD";
    }
    if (name == "pose") {
        double x = 0, y = 0, z = 0;
        // The numbers are checked and then dropped, since nothing in the InputScript holds a pose.
        const std::string_view wy = NextWord(in), wz = NextWord(in);
        return ParseNumber(v, &x) && ParseNumber(wy, &y) && ParseNumber(wz, &z) ? "" : "pose needs X Y Z";
    }
    if (name == "end") {
        double n = 0;
        // The bounds come before the cast to an integer, and -1 keeps its meaning of no length
        // given.
        const bool whole = ParseNumber(v, &n) && n >= 0 && n == std::floor(n) && n <= 1e9;
        out->endFrames = whole ? static_cast<long long>(n) : -1;
        return whole ? "" : "end needs a whole number of frames";
    }
    // Whatever is left is the screen: a session word added in Parse needs its own branch above, or
    // its value would be read as a size.
    return ParseScreen(v, &out->screen) ? "" : "screen needs WIDTHxHEIGHT in pixels";
}

}  // namespace

// `out` is cleared first. After a fault it holds what the earlier lines gave, with the events not
// yet sorted.
bool InputScript::Parse(const std::string& text, const std::string& source, InputScript* out, std::string* error) {
    std::string_view lines = text, in;
    int number = 0;
    *out = InputScript{};
    while (TextScan::NextPiece(lines, '\n', &in)) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the text.
        ++number;
        in = in.substr(0, in.find('#'));
        const std::string_view first = NextWord(in);
        if (first.empty()) continue;
        ScriptEvent e;
        e.line = number;
        std::string what;
        if (!ParseNumber(first, &e.time) || e.time < 0) {
            what = Quoted(first) + " is not a time in seconds";
        } else {
            const std::string_view name = NextWord(in);
            if (name.empty()) {
                what = "an event must follow the time";
            } else if (name == "seed" || name == "scene" || name == "screen" || name == "daily" || name == "end" ||
                       name == "pose") {
                what = ParseSessionLine(name, in, out);
                if (what.empty()) what = Unexpected(in);
                // A session line adds no event, and its time is checked but not kept. A faulty one
                // falls through to the error return below.
                if (what.empty()) continue;
            } else {
                what = ParseEvent(name, in, &e);
            }
            if (what.empty()) what = Unexpected(in);
        }
        if (!what.empty()) {
            *error = source + ":" + std::to_string(number) + ": " + what;
            return false;
        }
        out->events.push_back(e);
    }
    // InputPlayer stops scanning at the first event that is too late, so it relies on this order.
    // Being stable, the sort leaves a press written before a release at the same time in front of
    // it.
    std::stable_sort(out->events.begin(), out->events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return true;
}

}  // namespace rr
