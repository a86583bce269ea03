// The values options and input scripts share, read one way for both, and the quoting of what
// they echo back in a message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "../engine_only.h"
#include "platform/math.h"

namespace rr {

// A finite decimal number written in full: "0.5" and "1e-3", not "0.5s", "0x10", "nan" or "1e999".
bool ParseNumber(std::string_view text, double* out);
// Seconds a frame lasts: above 0 once a float (1e-50 is not, it would stop time), at most 1.
bool ParseFrameSeconds(std::string_view text, float* out);
bool ParseSeed(std::string_view text, uint64_t* out);
// WIDTHxHEIGHT, each from 64 to 16384 pixels.
bool ParseScreen(std::string_view text, Vec2* out);
// A calendar date YYYY-MM-DD from 0001-01-01 to 9999-12-31.
bool IsDate(std::string_view text);
// `text` in double quotes with quotes, backslashes, control and non-ASCII bytes escaped, so
// what a shared file holds cannot drive the terminal that shows the message; at most its first
// 200 bytes, then its length.
std::string Quoted(std::string_view text);

}  // namespace rr
