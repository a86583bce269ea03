// rr::Input reads the frame's input that the engine took from the backend.
#include <array>
#include <cstring>

#include "engine/core/engine.h"
#include "platform/engine_input.h"

namespace rr {

namespace {
// KeyName and KeyFromName use a position in this table as the Key's value, so the entries of
// RR_KEYS must stand in the order of the enum.
#define RR_KEY_NAME(key, name, window) name,
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> kKeyNames = {RR_KEYS(RR_KEY_NAME)};
#undef RR_KEY_NAME
}  // namespace

// A value outside the table, Key::Count included, gives "?". A negative one becomes a huge index
// in the cast and ends there too.
const char* KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : "?";
}

// Compares exactly, case included, and leaves `out` untouched when no name matches.
bool KeyFromName(std::string_view name, Key* out) {
    for (size_t i = 0; i < kKeyNames.size(); ++i) {
        if (name == kKeyNames[i]) {
            *out = static_cast<Key>(i);
            return true;
        }
    }
    return false;
}

namespace Input {
static const InputFrame& F() { return Engine::Get().input; }
// Button 0 is the one button the frame records; another number reads as not pressed.
bool GetMouseButtonDown(int button) { return button == 0 && F().mouseDown; }
bool GetMouseButtonUp(int button) { return button == 0 && F().mouseUp; }
bool GetMouseButton(int button) { return button == 0 && F().mouseHeld; }
Vec2 mousePosition() { return F().mouse; }
int touchCount() { return static_cast<int>(F().touches.size()); }
Touch GetTouch(int index) {
    // An index outside the frame's touches gives a default Touch instead of reading past the list.
    if (index < 0 || index >= touchCount()) return {};
    return F().touches[static_cast<size_t>(index)];
}
bool GetKeyDown(Key key) {
    for (Key k : F().keysDown)
        if (k == key) return true;
    return false;
}
}  // namespace Input

}  // namespace rr
