/*
 * Turns the text of an input script into a list of timed events plus optional session settings.
 * Load reads the file and hands its text to Parse, which takes it line by line: a time, a name,
 * then that name's arguments. Session lines fill fields of the script, while other lines become
 * events, sorted by time at the end. The helpers share one stream per line, each taking the words
 * it needs, and report problems as text, where an empty string means success. The first bad line
 * stops the parse.
 */
#include "engine/backends/headless/input_script.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <sstream>

namespace rr {

namespace {

// The whole word must be a finite number, so "1.5x", "inf" and "nan" all fail. The output may have
// been written even when the result is false.
bool ReadNumber(std::istringstream& in, double* out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    *out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(*out);
}

bool ReadPoint(std::istringstream& in, Vec2* out) {
    double x, y;
    if (!ReadNumber(in, &x) || !ReadNumber(in, &y)) return false;
    *out = Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// Accepts whole numbers from 0 to a million, so 2.5 fails. The range is checked before the cast,
// since converting a double that does not fit an int is undefined.
bool ReadId(std::istringstream& in, int* out) {
    double v;
    if (!ReadNumber(in, &v) || v != std::floor(v) || v < 0 || v > 1e6) return false;
    *out = static_cast<int>(v);
    return true;
}

// Parses one event after its time; returns an empty string or what is wrong.
std::string ParseEvent(const std::string& name, std::istringstream& in, ScriptEvent* e) {
    using T = ScriptEvent::Type;
    if (name == "press" || name == "move" || name == "release") {
        e->type = name == "press" ? T::Press : name == "move" ? T::Move : T::Release;
        return ReadPoint(in, &e->position) ? "" : name + " needs X Y";
    }
    if (name == "touch-begin" || name == "touch-move" || name == "touch-end") {
        e->type = name == "touch-begin" ? T::TouchBegin : name == "touch-move" ? T::TouchMove : T::TouchEnd;
        return ReadId(in, &e->id) && ReadPoint(in, &e->position) ? "" : name + " needs ID X Y";
    }
    if (name == "key") {
        e->type = T::Key;
        std::string k;
        if (!(in >> k)) return "key needs a NAME";
        return KeyFromName(k, &e->key) ? "" : "unknown key \"" + k + "\"";
    }
    if (name == "click") {
        e->type = T::Click;
        // Reads a single word, so an object whose name contains a space cannot be clicked by a
        // script.
        return (in >> e->object) ? "" : "click needs an OBJECT name";
    }
    if (name == "swipe") {
        e->type = T::Swipe;
        std::string d;
        in >> d;
        // Directions are unit vectors with y up. A missing word leaves `d` empty and ends in the
        // same error as an unknown one.
        if (d == "left") e->direction = {-1, 0};
        else if (d == "right") e->direction = {1, 0};
        else if (d == "up") e->direction = {0, 1};
        else if (d == "down") e->direction = {0, -1};
        else return "swipe needs left, right, up or down";
        return "";
    }
    if (name == "focus-lost" || name == "focus-gained") {
        e->type = name == "focus-lost" ? T::FocusLost : T::FocusGained;
        return "";
    }
    if (name == "clock") {
        e->type = T::Clock;
        // A century either way covers any wait the game has.
        return ReadNumber(in, &e->seconds) && std::abs(e->seconds) <= 3.2e9 ? ""
                                                                            : "clock needs +SECONDS or -SECONDS";
    }
    if (name == "frame-time") {
        e->type = T::FrameTime;
        return ReadNumber(in, &e->seconds) && e->seconds > 0 && e->seconds <= 1 ? ""
                                                                                 : "frame-time needs seconds between 0 and 1";
    }
    return "unknown event \"" + name + "\"";
}

// The session lines of a recording: the seed, the first scene and the screen size.
std::string ParseSessionLine(const std::string& name, std::istringstream& in, InputScript* out) {
    std::string v;
    in >> v;
    if (name == "seed") {
        char* end = nullptr;
        // strtoull sets errno on overflow but does not reset it on success, so it is cleared
        // first.
        errno = 0;
        out->seed = std::strtoull(v.c_str(), &end, 10);
        // strtoull accepts "-1" and wraps it to a huge value, hence the check for a minus sign.
        out->hasSeed = !v.empty() && *end == '\0' && v[0] != '-' && errno == 0;
        return out->hasSeed ? "" : "seed needs a whole number";
    }
    if (name == "scene") {
        out->scene = v;
        return v.empty() ? "scene needs a NAME" : "";
    }
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // Exactly three conversions must succeed: "800x600" gives 3, while "800x600p" also fills
    // `rest` and gives 4. The width of 6 digits keeps each number within an int.
    if (std::sscanf(v.c_str(), "%6d%c%6d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 64 || h < 64 || w > 16384 ||
        h > 16384)
        return "screen needs WIDTHxHEIGHT in pixels";
    out->screen = Vec2(static_cast<float>(w), static_cast<float>(h));
    return "";
}

}  // namespace

bool InputScript::Parse(const std::string& text, const std::string& source, InputScript* out, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    *out = InputScript{};
    while (std::getline(lines, line)) {
        ++number;
        // A '#' starts a comment wherever it stands, so no argument can contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string first;
        if (!(in >> first)) continue;
        ScriptEvent e;
        e.line = number;
        std::istringstream timeIn(first);
        std::string what;
        if (!ReadNumber(timeIn, &e.time) || e.time < 0) {
            what = "\"" + first + "\" is not a time in seconds";
        } else {
            std::string name;
            if (!(in >> name)) {
                what = "an event must follow the time";
            } else if (name == "seed" || name == "scene" || name == "screen") {
                what = ParseSessionLine(name, in, out);
                std::string extra;
                if (what.empty() && (in >> extra)) what = "unexpected \"" + extra + "\"";
                if (what.empty()) continue;
            } else {
                what = ParseEvent(name, in, &e);
            }
            std::string extra;
            // Words left over after the arguments are an error, so a mistyped line is not half
            // obeyed.
            if (what.empty() && (in >> extra)) what = "unexpected \"" + extra + "\"";
        }
        if (!what.empty()) {
            *error = source + ":" + std::to_string(number) + ": " + what;
            return false;
        }
        out->events.push_back(e);
    }
    // Lines may be written in any time order. The stable sort keeps events with equal times in
    // file order, so a press and a release both at 1.0 are not swapped.
    std::stable_sort(out->events.begin(), out->events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return true;
}

// The path doubles as the source name, so Parse's errors read as path, line number and message.
bool InputScript::Load(const std::string& path, InputScript* out, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        *error = path + ": cannot read the input script";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), path, out, error);
}

}  // namespace rr
