// What the player did this frame: the primary button, the pointer (pixels, y up), touches and
// keys. The backend fills it before the frame; game code only reads it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace rr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
};

// Every key the game knows, once: the key, its name in input scripts and recordings, and the
// desktop window's key that presses it (GLFW_KEY_ and the last column).
#define RR_KEYS(X)              \
    X(Left, "left", LEFT)       \
    X(Right, "right", RIGHT)    \
    X(Up, "up", UP)             \
    X(Down, "down", DOWN)       \
    X(W, "w", W)                \
    X(A, "a", A)                \
    X(S, "s", S)                \
    X(D, "d", D)                \
    X(Space, "space", SPACE)    \
    X(Escape, "escape", ESCAPE) \
    X(P, "p", P)                \
    X(Enter, "enter", ENTER)    \
    X(F1, "f1", F1)             \
    X(F3, "f3", F3)             \
    X(F11, "f11", F11)

#define RR_KEY_ENUM(key, name, window) key,
enum class Key { RR_KEYS(RR_KEY_ENUM) Count };
#undef RR_KEY_ENUM
// "left", "space", "f3" ... as the input script and the record files spell them.
const char* KeyName(Key key);
bool KeyFromName(std::string_view name, Key* out);

namespace Input {

bool GetMouseButtonDown(int button);  // pressed in this frame
bool GetMouseButtonUp(int button);    // released in this frame
bool GetMouseButton(int button);      // held
Vec2 mousePosition();
int touchCount();
Touch GetTouch(int index);
bool GetKeyDown(Key key);

}  // namespace Input
}  // namespace rr
