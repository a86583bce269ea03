/*
 * Walks the arguments from left to right and looks each one up in a single table, whose rows hold
 * the usage text, the error text and the function that stores the value. The usage text is built
 * from the same table, so one new row serves both. Parsing stops at the first wrong option, and
 * what earlier options stored stays in place. The ad options and --set write to Settings rather
 * than to the CommandLine, so they act during parsing even if a later option fails.
 */
#include "engine/session/command_line.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/local_clock.h"
#include "engine/session/session_values.h"
#include "platform/engine_settings.h"

namespace rr {

namespace {

// Every option: its name, its value's name in the usage (none for a switch), what a wrong value
// is told it needs, and how it takes the value (false when the value is wrong).
struct Option {
    const char* name;
    // Null marks a switch: Parse then consumes no further argument and hands `take` an empty
    // string.
    const char* value;
    const char* needs;
    bool (*take)(CommandLine& cl, const std::string& value);
};

bool TakeFrames(CommandLine& cl, const std::string& v) {
    double n = 0;
    // The limit is tested before the cast because converting a double that is out of range is
    // undefined. 2.5 fails since its floor is 2, and a NaN fails since it equals nothing.
    if (!ParseNumber(v, &n) || n < 0 || n != std::floor(n) || n > 1e9) return false;
    cl.run.frames = static_cast<long long>(n);
    cl.framesGiven = true;
    return true;
}

bool TakeScreen(CommandLine& cl, const std::string& v) {
    cl.screenGiven = ParseScreen(v, &cl.run.screen);
    return cl.screenGiven;
}

bool TakeAdLatency(CommandLine&, const std::string& v) {
    double n = 0;
    if (!ParseNumber(v, &n) || n < 0) return false;
    // The text is stored as given; the number was parsed only to check it.
    Settings::Set("ads.latency", v);
    return true;
}

bool TakeAdFill(CommandLine&, const std::string& v) {
    double n = 0;
    // The range is written as what must hold, so a NaN fails it. Both 0 and 1 are accepted.
    if (v != "always" && v != "never" && !(ParseNumber(v, &n) && n >= 0 && n <= 1)) return false;
    Settings::Set("ads.fill", v);
    return true;
}

bool TakeSetting(CommandLine&, const std::string& v) {
    // The first '=' splits, so "a=b=c" sets "a" to "b=c" and "a=" sets it to an empty string. "=5"
    // has no key and is refused.
    const auto eq = v.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    // "nan", "inf" and "1e999" read as numbers that no numeric setting can use.
    const std::string value = v.substr(eq + 1);
    char* end = nullptr;
    const double n = std::strtod(value.c_str(), &end);
    // Only a value that strtod reads to its end counts as a number: "inf" is refused, while "info"
    // stops at the "o" and is kept as text.
    if (!value.empty() && *end == '\0' && !std::isfinite(n)) return false;
    Settings::Set(v.substr(0, eq), value);
    return true;
}

// The short lambdas store and then yield true through the comma operator or the assignment itself.
// Rows with an empty `needs` have takers that cannot fail, so that text never reaches a message.
const Option kOptions[] = {
    {"--headless", nullptr, "", [](CommandLine& cl, const std::string&) { return cl.headless = true; }},
    {"--scene", "NAME", "", [](CommandLine& cl, const std::string& v) { return cl.run.scene = v, true; }},
    {"--frames", "N", "a whole number of frames", TakeFrames},
    {"--dt", "S", "seconds between 0 and 1",
     [](CommandLine& cl, const std::string& v) { return ParseFrameSeconds(v, &cl.run.dt); }},
    {"--seed", "N", "a whole number", [](CommandLine& cl, const std::string& v) { return ParseSeed(v, &cl.run.seed); }},
    {"--input", "FILE", "", [](CommandLine& cl, const std::string& v) { return cl.run.inputPath = v, true; }},
    {"--data-dir", "DIR", "", [](CommandLine& cl, const std::string& v) { return cl.run.dataDir = v, true; }},
    {"--screen", "WxH", "WIDTHxHEIGHT in pixels, each from 64 to 16384", TakeScreen},
    {"--ad-latency", "S", "seconds", TakeAdLatency},
    {"--ad-fill", "always|never|P", "always, never or a probability from 0 to 1", TakeAdFill},
    {"--set", "KEY=VALUE", "KEY=VALUE, a number there finite", TakeSetting},
    {"--screenshot", "FILE", "", [](CommandLine& cl, const std::string& v) { return cl.screenshotPath = v, true; }},
    {"--record", "FILE", "", [](CommandLine& cl, const std::string& v) { return cl.recordPath = v, true; }},
    {"--verify", "FILE", "", [](CommandLine& cl, const std::string& v) { return cl.verifyPath = v, true; }},
    {"--autoplay", nullptr, "", [](CommandLine& cl, const std::string&) { return cl.autoplay = true; }},
    {"--autoplay-skill", "new|casual|expert", "new, casual or expert",
     [](CommandLine& cl, const std::string& v) {
         cl.autoplaySkill = v;
         return v == "new" || v == "casual" || v == "expert";
     }},
    {"--clock", "YYYY-MM-DDTHH:MM:SS", "a local date and time like 2026-12-24T10:00:00",
     [](CommandLine& cl, const std::string& v) {
         return cl.run.clockGiven = LocalClock::Parse(v, &cl.run.clockTicks);
     }},
    {"--help", nullptr, "", [](CommandLine& cl, const std::string&) { return cl.help = true; }},
};

}  // namespace

std::string CommandLine::Usage() {
    const std::string start = "usage: roostrush";
    // `line` copies the last line of `usage` to measure its width. The first line starts at 16
    // characters and reaches 77 with --seed; --input would add 15 and pass 80, so it opens the
    // next line, indented by 16 spaces.
    std::string usage = start, line = start;
    for (const Option& o : kOptions) {
        std::string word = std::string(" [") + o.name + (o.value ? std::string(" ") + o.value : "") + "]";
        if (line.size() + word.size() > 80) {
            usage += "\n" + std::string(start.size(), ' ');
            line = std::string(start.size(), ' ');
        }
        usage += word;
        line += word;
    }
    return usage + "\n";
}

// `out` is not reset, so an option that is absent keeps what the caller put there, and a repeated
// one takes its last value.
bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine* out, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string name = a == "-h" ? "--help" : a;
        const Option* option = nullptr;
        for (const Option& o : kOptions)
            if (name == o.name) option = &o;
        if (!option) {
            *error = "unknown option " + Quoted(a);
            return false;
        }
        std::string value;
        if (option->value) {
            if (i + 1 >= args.size()) {
                *error = a + " needs a value";
                return false;
            }
            // Advancing `i` here keeps the loop from reading the value as an option. The next
            // argument is taken even if it starts with dashes.
            value = args[++i];
            // An empty folder or file name would quietly mean the default, or nothing.
            if (value.empty()) {
                *error = a + " needs a value, not an empty one";
                return false;
            }
        }
        if (!option->take(*out, value)) {
            *error = a + " needs " + option->needs + ", not " + Quoted(value);
            return false;
        }
    }
    // Tested after the loop so that the two options clash in either order.
    if (out->headless && !out->screenshotPath.empty()) {
        *error = "--screenshot renders in a hidden window, which --headless does not open";
        return false;
    }
    return true;
}

}  // namespace rr
