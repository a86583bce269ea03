// Reading text piece by piece without streams, which would bring the standard library's locale
// machinery into the page: lines, comma lists and blank-separated words, as views of the text.
#pragma once

#include <string_view>

namespace rr::TextScan {

// Takes the piece of `rest` before the next `separator` (or all of `rest`), and the separator
// after it, as std::getline does: an empty text has no piece, nor has the end after a final
// separator.
inline bool NextPiece(std::string_view& rest, char separator, std::string_view* piece) {
    if (rest.empty()) return false;
    const size_t end = rest.find(separator);
    *piece = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return true;
}

// Takes the next run of characters that are not blanks (space, tab, newline, vertical tab, form
// feed, carriage return), as a stream reads a word; empty when only blanks are left.
inline std::string_view NextWord(std::string_view& rest) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const size_t begin = rest.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos) {
        rest = {};
        return {};
    }
    const size_t end = rest.find_first_of(kBlanks, begin);
    const std::string_view word = rest.substr(begin, end - begin);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

}  // namespace rr::TextScan
