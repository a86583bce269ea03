/*
 * Turns option and script text into checked values, and text into something printable for
 * messages. The parsers report bad input by returning false. ParseNumber may have written to its
 * output by then; the other parsers write theirs only on success.
 */
#include "engine/session/session_values.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/local_clock.h"

namespace rr {

bool ParseNumber(std::string_view text, double* out) {
    // Decimal only: strtod alone also takes spaces, hexadecimal and "infinity".
    if (text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return false;
    // A string_view need not end in a zero byte, which strtod relies on.
    const std::string terminated(text);
    char* end = nullptr;
    *out = std::strtod(terminated.c_str(), &end);
    // "1e" stops at the e and fails the end check, "1e999" becomes infinity, and empty text would
    // otherwise pass as 0.
    return !text.empty() && end && *end == '\0' && std::isfinite(*out);
}

bool ParseFrameSeconds(std::string_view text, float* out) {
    double seconds = 0;
    // The upper limit is tested on the double, so 1e300 is turned down before a cast to float that
    // could not hold it.
    if (!ParseNumber(text, &seconds) || seconds > 1) return false;
    const auto frame = static_cast<float>(seconds);
    if (!(frame > 0)) return false;
    *out = frame;
    return true;
}

bool ParseSeed(std::string_view text, uint64_t* out) {
    const std::string terminated(text);
    char* end = nullptr;
    // strtoull leaves errno alone on success, so an old ERANGE would reject a good seed.
    errno = 0;
    const unsigned long long seed = std::strtoull(terminated.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || text[0] == '-' || errno == ERANGE) return false;
    *out = seed;
    return true;
}

bool IsDate(std::string_view text) {
    uint64_t ticks = 0;
    // Midnight completes the date for the clock's own parser; the length check keeps the text to
    // the date alone.
    return text.size() == 10 && LocalClock::Parse(std::string(text) + "T00:00:00", &ticks);
}

bool ParseScreen(std::string_view text, Vec2* out) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // Exactly three conversions means nothing follows the height: "1080x1920p" gives four. Six
    // digits at most keep the numbers within an int.
    if (std::sscanf(std::string(text).c_str(), "%6d%c%6d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 64 || h < 64 ||
        w > 16384 || h > 16384)
        return false;
    *out = Vec2(static_cast<float>(w), static_cast<float>(h));
    return true;
}

std::string Quoted(std::string_view text) {
    constexpr size_t kShown = 200;
    std::string quoted = "\"";
    for (const char c : text.substr(0, kShown)) {
        // A plain char may be signed, and bytes from 0x80 up would then compare as negative.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            quoted += hex;
        } else {
            quoted += c;
        }
    }
    quoted += "\"";
    if (text.size() > kShown) quoted += "... (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

}  // namespace rr
