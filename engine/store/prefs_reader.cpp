// PrefsReader: a small JSON scanner that, unlike a strict parser, steps over a value it cannot
// use (out of range, invalid UTF-8, the wrong kind) and goes on with the next entry.
#include "engine/store/prefs_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace rr {

namespace {

constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();

// Good: a usable value; Bad: a value with clear bounds that cannot be used; Broken: the text
// cannot be followed past this point.
enum class Outcome { Good, Bad, Broken };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Packs six bits into each continuation byte, the rest into the lead: 0x20AC becomes E2 82 AC. The
// caller passes no surrogate and nothing above 0x10FFFF; there is no check here.
void AppendUtf8(uint32_t code, std::string* out) {
    if (code < 0x80) {
        *out += char(code);
    } else if (code < 0x800) {
        *out += char(0xC0 | (code >> 6));
        *out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out += char(0xE0 | (code >> 12));
        *out += char(0x80 | ((code >> 6) & 0x3F));
        *out += char(0x80 | (code & 0x3F));
    } else {
        *out += char(0xF0 | (code >> 18));
        *out += char(0x80 | ((code >> 12) & 0x3F));
        *out += char(0x80 | ((code >> 6) & 0x3F));
        *out += char(0x80 | (code & 0x3F));
    }
}

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
size_t Utf8Length(std::string_view text) {
    // Past the end this reads as 0, which is no continuation byte, so a sequence cut off by the
    // end of the text fails in the loop below.
    const auto byte = [&](size_t i) { return i < text.size() ? uint8_t(text[i]) : uint8_t(0); };
    const uint8_t lead = byte(0);
    size_t length = 0;
    uint32_t code = 0;
    // C0 and C1 could only start overlong two-byte forms. Leaving them out here is why the
    // overlong test below covers lengths 3 and 4 alone.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07;
    } else {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Well-formed bits can still spell a forbidden code: E0 80 80 gives 0 (overlong), ED A0 80
    // gives 0xD800 (a surrogate), F4 90 80 80 gives 0x110000 (too high).
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

// A cursor over text it does not own, so the text must outlive it. `at_` only moves forward, and
// on a Bad outcome it already stands past the value, which is what lets Read carry on with the
// next entry.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // a byte-order mark from an editor
    }

    bool AtEnd() {
        SkipSpace();
        return at_ >= text_.size();
    }
    // Skips white space first. The '\0' stands for the end of the text, which is why Take asks
    // AtEnd as well.
    char Peek() { return AtEnd() ? '\0' : text_[at_]; }
    bool Take(char c) {
        if (Peek() != c || AtEnd()) return false;
        ++at_;
        return true;
    }

    // At an opening quote.
    Outcome String(std::string* out) {
        // Remembered rather than returned at once: the scan has to reach the closing quote to know
        // where the next entry starts. `out` then holds just the parts that could be used.
        bool bad = false;
        for (++at_; at_ < text_.size();) {
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return bad ? Outcome::Bad : Outcome::Good;
            }
            if (c == '\\') {
                bad |= !Escape(out);
            } else if (uint8_t(c) < 0x20) {
                bad = true;
                ++at_;
            } else if (uint8_t(c) < 0x80) {
                *out += c;
                ++at_;
            } else if (const size_t length = Utf8Length(text_.substr(at_))) {
                out->append(text_.substr(at_, length));
                at_ += length;
            } else {
                // Steps over one byte only, so that a closing quote right after a broken sequence
                // is still seen.
                bad = true;
                ++at_;
            }
        }
        return Outcome::Broken;
    }

    // At the first character of a value.
    Outcome Value(PrefStore::Value* out, bool* clamped) {
        const char c = Peek();
        if (c == '"') {
            std::string text;
            // `out` is filled even when the string is Bad; Read goes by the outcome and drops it.
            const Outcome outcome = String(&text);
            *out = std::move(text);
            return outcome;
        }
        if (c == '-' || IsDigit(c)) return Number(out, clamped);
        if (c == '[' || c == '{') return Nested();
        if (c >= 'a' && c <= 'z') {  // true, false, null
            while (at_ < text_.size() && text_[at_] >= 'a' && text_[at_] <= 'z') ++at_;
            return Outcome::Bad;
        }
        // Nothing here shows where the value would end, so the scan cannot resume after it.
        return Outcome::Broken;
    }

private:
    void SkipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    // At a backslash; false when the escape is not valid JSON (it is then stepped over).
    bool Escape(std::string* out) {
        ++at_;
        // A backslash as the last character: String's loop then finds no more text and reports
        // Broken.
        if (at_ >= text_.size()) return false;
        // The character is consumed before it is judged, so an escaped quote never ends the string
        // and an unknown escape is dropped together with its letter.
        const char c = text_[at_++];
        switch (c) {
            case '"':
                *out += '"';
                return true;
            case '\\':
                *out += '\\';
                return true;
            case '/':
                *out += '/';
                return true;
            case 'b':
                *out += '\b';
                return true;
            case 'f':
                *out += '\f';
                return true;
            case 'n':
                *out += '\n';
                return true;
            case 'r':
                *out += '\r';
                return true;
            case 't':
                *out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        uint32_t code = 0;
        if (!Hex4(&code)) return false;
        // The second half of a surrogate pair with no first half before it.
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            if (text_.substr(at_, 2) != "\\u") return false;
            at_ += 2;
            if (!Hex4(&low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(code, out);
        return true;
    }

    bool Hex4(uint32_t* code) {
        for (int i = 0; i < 4; ++i) {
            const int digit = at_ < text_.size() ? HexDigit(text_[at_]) : -1;
            if (digit < 0) return false;
            *code = *code * 16 + uint32_t(digit);
            ++at_;
        }
        return true;
    }

    // Value calls this only at a minus sign or a digit, so the first read of `text_[at_]` is
    // within the text. A malformed number such as "-", "1." or "2e+" is consumed as far as it goes
    // and is Bad, not Broken.
    Outcome Number(PrefStore::Value* out, bool* clamped) {
        const size_t start = at_;
        const auto digits = [&] {
            const size_t from = at_;
            while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
            return at_ > from;
        };
        bool valid = true;
        if (text_[at_] == '-') ++at_;
        valid &= digits();
        bool whole = true;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            valid &= digits();
            whole = false;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            valid &= digits();
            whole = false;
        }
        if (!valid) return Outcome::Bad;
        const std::string_view token = text_.substr(start, at_ - start);
        // The token is now an optional minus and at least one digit, which WholeNumber always
        // accepts; the result can be dereferenced without a test.
        if (whole) {
            *out = *PrefsReader::WholeNumber(token, clamped);
            return Outcome::Good;
        }
        // Numbers written like 250.0 or 1e3 are whole numbers too.
        // strtod rather than from_chars: the web build's C++ library reads no floating point with
        // it. The token is a JSON number already, and the game keeps the "C" locale.
        const std::string number(token);
        // strtod needs a terminated string, hence the copy. errno is cleared first because strtod
        // sets it on a range error but does not reset it on success.
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(number.c_str(), &end);
        // A number beyond the range of double, such as 1e999, is skipped, whereas 1e10 fits a
        // double and is clamped to 2147483647 below.
        if (errno == ERANGE || end != number.c_str() + number.size()) return Outcome::Bad;
        // A real fraction such as 2.5 is refused rather than rounded.
        if (!std::isfinite(value) || value != std::trunc(value)) return Outcome::Bad;
        *clamped = value < kLowest || value > kHighest;
        *out = int32_t(std::clamp(value, double(kLowest), double(kHighest)));
        return Outcome::Good;
    }

    // Arrays and objects are never store values: stepped over whole.
    Outcome Nested() {
        // For [1,[2]] the depth runs 1, 2, 1, 0, and the value ends at 0. The result is Bad even
        // when the end is found, so Read lists the key as skipped.
        int depth = 0;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            // Strings go through String so that brackets inside them are not counted.
            if (c == '"') {
                std::string ignored;
                if (String(&ignored) == Outcome::Broken) return Outcome::Broken;
                continue;
            }
            ++at_;
            if (c == '[' || c == '{') ++depth;
            if ((c == ']' || c == '}') && --depth == 0) return Outcome::Bad;
        }
        return Outcome::Broken;
    }

    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace

std::optional<int32_t> PrefsReader::WholeNumber(std::string_view text, bool* clamped) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty()) return std::nullopt;
    int64_t value = 0;
    // The negative side reaches one further, to 2147483648, which needs 64 bits to hold before the
    // sign is put back.
    const int64_t limit = negative ? -int64_t(kLowest) : int64_t(kHighest);
    *clamped = false;
    for (const char c : digits) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // Clamping at each digit keeps `value` small enough that the next multiplication cannot
        // overflow, however long the text. The loop still goes on, since a later character that is
        // no digit must refuse the whole text.
        if (value > limit) {
            value = limit;
            *clamped = true;
        }
    }
    return int32_t(negative ? -value : value);
}

// Strips what a person may add until plain digits with an optional minus remain, then leaves the
// digit check and the clamping to WholeNumber: " +4,321.0 " becomes "4321".
std::optional<int32_t> PrefsReader::NearNumber(std::string_view text, bool* clamped) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    std::string plain;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        if (text[0] == '-') plain += '-';
        text.remove_prefix(1);
        // Without this "+-5" would pass as -5, because the plus is dropped and WholeNumber accepts
        // the minus.
        if (!text.empty() && (text[0] == '+' || text[0] == '-')) return std::nullopt;
    }
    if (const size_t point = text.find('.'); point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        // Both "4321." and "4321.5" are refused; only a fraction made of zeros may be cut off.
        if (fraction.empty() || fraction.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
        text = text.substr(0, point);
    }
    // Commas only between groups of three digits, after a first group of one to three.
    if (const size_t comma = text.find(','); comma != std::string_view::npos) {
        if (comma == 0 || comma > 3) return std::nullopt;
        for (size_t at = comma; at < text.size(); at += 4) {
            if (text[at] != ',' || at + 4 > text.size()) return std::nullopt;
        }
        for (const char c : text)
            if (c != ',') plain += c;
    } else {
        plain += text;
    }
    return WholeNumber(plain, clamped);
}

// Each turn of the loop reads one key and value. Every break means the place of the next entry is
// unknown and leads to `endsEarly`; the entries gathered so far are returned either way.
PrefsReader::Result PrefsReader::Read(std::string_view text) {
    Result result;
    Scanner scanner(text);
    if (!scanner.Take('{')) return result;
    result.isObject = true;
    for (;;) {
        // Tested at the top of each turn, so {} works, and so does a comma before the closing
        // brace.
        if (scanner.Take('}')) {
            result.trailing = !scanner.AtEnd();
            return result;
        }
        if (scanner.Peek() != '"') break;
        std::string key;
        const Outcome keyOutcome = scanner.String(&key);
        if (keyOutcome == Outcome::Broken || !scanner.Take(':') || scanner.AtEnd()) break;
        PrefStore::Value value;
        bool clamped = false;
        const Outcome valueOutcome = scanner.Value(&value, &clamped);
        if (valueOutcome == Outcome::Broken) break;
        // A bad key spoils its entry even if the value is good. Duplicate keys are not merged:
        // each stays in `entries`, in file order.
        if (keyOutcome == Outcome::Good && valueOutcome == Outcome::Good) {
            result.entries.emplace_back(key, std::move(value));
            if (clamped) result.clamped.push_back(key);
        } else {
            result.skipped.push_back(key);
        }
        // The closing brace is only looked at here; the top of the loop takes it.
        if (!scanner.Take(',') && scanner.Peek() != '}') break;
    }
    result.endsEarly = true;
    return result;
}

}  // namespace rr
