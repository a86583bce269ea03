/*
 * Sorts an address by its prefix. A store link must carry a bare package name, which is joined to
 * the web prefix from the settings; that result and a plain address pass the same web check, and a
 * failure gives nullopt.
 */
#include "engine/core/browser_address.h"

#include <cctype>

#include "platform/engine_settings.h"

namespace rr {

namespace {

constexpr const char* kStorePrefix = "market://details?id=";

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Letters, digits, dots and underscores, as store package names are made of.
bool PackageName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return false;
    return true;
}

bool WebAddress(const std::string& s) {
    if (!(StartsWith(s, "https://") || StartsWith(s, "http://"))) return false;
    // The cast keeps UTF-8 bytes above 0x7f from comparing as negative chars and being refused as
    // control characters.
    for (char c : s)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace

std::optional<std::string> BrowserAddress(const std::string& address) {
    if (StartsWith(address, kStorePrefix)) {
        const std::string package = address.substr(std::char_traits<char>::length(kStorePrefix));
        // "a.b&x=1" fails here, so a link can't add parameters to the store page's query.
        if (!PackageName(package)) return std::nullopt;
        const std::string web =
            Settings::Get("links.store_web", "https://play.google.com/store/apps/details?id=") + package;
        return WebAddress(web) ? std::optional<std::string>(web) : std::nullopt;
    }
    return WebAddress(address) ? std::optional<std::string>(address) : std::nullopt;
}

}  // namespace rr
