// Reads the store's file leniently: a JSON object of integers and strings. Every entry that can
// be read is kept; each one that cannot is named, so one bad value never costs the others.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../engine_only.h"
#include "platform/engine_store.h"

namespace rr {

class PrefsReader {
public:
    struct Result {
        bool isObject = false;  // false: not a JSON object at all, nothing was read
        std::vector<std::pair<std::string, PrefStore::Value>> entries;  // in file order
        std::vector<std::string> skipped;  // keys of values that are not integers or strings
        std::vector<std::string> clamped;  // keys of integers clamped to the 32-bit range
        bool endsEarly = false;            // the object breaks off; the entries before it are kept
        bool trailing = false;             // bytes after the closing brace, ignored

        // True when something in the text was not taken in as it stands.
        bool Lossy() const { return !isObject || !skipped.empty() || !clamped.empty() || endsEarly || trailing; }
    };
    static Result Read(std::string_view text);

    // A whole number written in decimal (sign, digits), clamped to the 32-bit range.
    static std::optional<int32_t> WholeNumber(std::string_view text, bool* clamped);
    // What a person plainly means as a whole number: also with spaces around it, a plus sign,
    // thousands separated by commas ("4,321") or a fraction of zeros ("4321.0").
    static std::optional<int32_t> NearNumber(std::string_view text, bool* clamped);
};

}  // namespace rr
