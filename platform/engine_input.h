// What the player did this frame: the primary button, the pointer (pixels, y up), touches and
// keys. The backend fills it before the frame; game code only reads it.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"

namespace rr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
};

enum class Key {
    Left, Right, Up, Down, W, A, S, D, Space, Escape, P, Enter, F1, F3, F11, Count
};
// "left", "space", "f3" ... as the input script and the record files spell them.
const char* KeyName(Key key);
bool KeyFromName(const std::string& name, Key* out);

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
