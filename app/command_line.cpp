/*
 * Turns the program's arguments into a filled CommandLine, or into an error message about the
 * first argument it cannot take. Parse walks the list once from left to right; an option with a
 * value consumes the next argument too, and numbers are range-checked before they are stored.
 * Results land in the caller's `out`, except that the ad options and --set go straight to the
 * static Settings::Set. Nothing is rolled back on failure, so after a false return both may hold
 * the options that came before the bad one.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/local_clock.h"
#include "platform/engine_settings.h"

namespace rr {

namespace {
// The whole string has to be a number: strtod stops at the first character it cannot use, so
// "12abc" leaves `end` on the 'a' and fails. An empty string needs its own test, because there
// `end` already points at the terminator. isfinite turns away "inf", "nan" and overflow such as
// "1e999".
bool ToNumber(const std::string& s, double* out) {
    char* end = nullptr;
    *out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(*out);
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: roostrush [--headless] [--scene NAME] [--frames N] [--dt S] [--seed N]\n"
           "                 [--input FILE] [--data-dir DIR] [--screen WxH]\n"
           "                 [--ad-latency S] [--ad-fill always|never|P] [--set KEY=VALUE]\n"
           "                 [--screenshot FILE] [--record FILE] [--clock YYYY-MM-DDTHH:MM:SS]\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine* out, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` past the value so that the loop does not read it as an option. The value is
        // taken as it stands, leading dash included: "--seed -5" gets as far as the seed's own
        // check.
        auto value = [&](std::string* v) {
            if (i + 1 >= args.size()) {
                *error = a + " needs a value";
                return false;
            }
            *v = args[++i];
            return true;
        };
        std::string v;
        double n = 0;
        if (a == "--headless") {
            out->headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad argument after --help still makes Parse fail.
            out->help = true;
        } else if (a == "--scene") {
            if (!value(&out->run.scene)) return false;
        } else if (a == "--frames") {
            if (!value(&v)) return false;
            // "1e3" passes as 1000 and 0 is allowed; 2.5 fails because floor gives 2. The upper
            // bound keeps the cast to long long in range.
            if (!ToNumber(v, &n) || n < 0 || n != std::floor(n) || n > 1e9) {
                *error = "--frames needs a whole number of frames, not \"" + v + "\"";
                return false;
            }
            out->run.frames = static_cast<long long>(n);
            out->framesGiven = true;
        } else if (a == "--dt") {
            if (!value(&v)) return false;
            if (!ToNumber(v, &n) || n <= 0 || n > 1) {
                *error = "--dt needs seconds between 0 and 1, not \"" + v + "\"";
                return false;
            }
            out->run.dt = static_cast<float>(n);
        } else if (a == "--seed") {
            if (!value(&v)) return false;
            char* end = nullptr;
            // strtoull sets errno on overflow but does not clear it on success, so a leftover
            // ERANGE would reject a good seed.
            errno = 0;
            const unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || v[0] == '-' || errno == ERANGE) {
                *error = "--seed needs a whole number, not \"" + v + "\"";
                return false;
            }
            out->run.seed = s;
        } else if (a == "--input") {
            if (!value(&out->run.inputPath)) return false;
        } else if (a == "--data-dir") {
            if (!value(&out->run.dataDir)) return false;
        } else if (a == "--screen") {
            if (!value(&v)) return false;
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // The last %c is there to catch trailing text: "1080x1920" fills three fields,
            // "1080x1920p" fills four and is refused. Six digits at most per number keep the ints
            // from overflowing before the range test.
            if (std::sscanf(v.c_str(), "%6d%c%6d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 64 || h < 64 ||
                w > 16384 || h > 16384) {
                *error = "--screen needs WIDTHxHEIGHT in pixels, not \"" + v + "\"";
                return false;
            }
            out->run.screen = Vec2(static_cast<float>(w), static_cast<float>(h));
            out->screenGiven = true;
        } else if (a == "--ad-latency") {
            if (!value(&v)) return false;
            if (!ToNumber(v, &n) || n < 0) {
                *error = "--ad-latency needs seconds, not \"" + v + "\"";
                return false;
            }
            // The text itself is stored; `n` served just for the check.
            Settings::Set("ads.latency", v);
        } else if (a == "--ad-fill") {
            if (!value(&v)) return false;
            if (v != "always" && v != "never" && !(ToNumber(v, &n) && n >= 0 && n <= 1)) {
                *error = "--ad-fill needs always, never or a probability from 0 to 1, not \"" + v + "\"";
                return false;
            }
            Settings::Set("ads.fill", v);
        } else if (a == "--set") {
            if (!value(&v)) return false;
            // Splits at the first '=', so "a=b=c" sets "a" to "b=c". "KEY=" passes with an empty
            // value, "=x" does not.
            const auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                *error = "--set needs KEY=VALUE, not \"" + v + "\"";
                return false;
            }
            Settings::Set(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--clock") {
            if (!value(&v)) return false;
            if (!LocalClock::Parse(v, &out->run.clockTicks)) {
                *error = "--clock needs a local date and time like 2026-12-24T10:00:00, not \"" + v + "\"";
                return false;
            }
            out->run.clockGiven = true;
        } else if (a == "--screenshot") {
            if (!value(&out->screenshotPath)) return false;
        } else if (a == "--record") {
            if (!value(&out->recordPath)) return false;
        } else {
            *error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace rr
