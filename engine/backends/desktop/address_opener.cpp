#include "engine/backends/desktop/address_opener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

#include "platform/engine_settings.h"
#include "platform/log.h"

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
    for (char c : s)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace

std::optional<std::string> DesktopAddress(const std::string& address) {
    if (StartsWith(address, kStorePrefix)) {
        const std::string package = address.substr(std::char_traits<char>::length(kStorePrefix));
        if (!PackageName(package)) return std::nullopt;
        const std::string web =
            Settings::Get("links.store_web", "https://play.google.com/store/apps/details?id=") + package;
        return WebAddress(web) ? std::optional<std::string>(web) : std::nullopt;
    }
    return WebAddress(address) ? std::optional<std::string>(address) : std::nullopt;
}

void OpenOnDesktop(const std::string& address) {
    const std::optional<std::string> web = DesktopAddress(address);
    if (!web) {
        log::Warn("not opening \"" + address + "\": only web and store addresses open");
        return;
    }
    // The child starts the opener in a grandchild and leaves at once, so nothing is left to reap.
    const pid_t child = fork();
    if (child < 0) return;
    if (child == 0) {
        if (fork() == 0) {
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(web->c_str()), nullptr};
            execvp("xdg-open", argv);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace rr
