// The simulator's input script: one event per line, `<seconds> <event> <args>`, `#` comments.
//   press X Y | move X Y | release X Y          primary button, pixels with y up
//   touch-begin ID X Y | touch-move ID X Y | touch-end ID X Y
//   key NAME                                      left, right, up, down, w, a, s, d, space, ...
//   click OBJECT                                  press and release on a button's centre
//   swipe left|right|up|down                      a 60-pixel drag from the centre over 3 frames
//   frame-time S                                  (recordings) real time of the next frames
//   focus-lost | focus-gained                     the window lost or regained the player's focus
//   clock +SECONDS | clock -SECONDS               the local wall clock jumps (set back when negative)
//   seed N | scene NAME | screen WxH              (recordings, at time 0) the session's random seed,
//                                                 first scene and screen size
//   daily YYYY-MM-DD                              (recordings) the run is that date's daily run
//   end N                                         (recordings) the recording ends after N frames
//   pose X Y Z                                    (daily recordings) where the chicken was at that
//                                                 time of the run's game time; replays skip it
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../engine_only.h"
#include "platform/engine_input.h"

namespace rr {

struct ScriptEvent {
    enum class Type {
        Press,
        Move,
        Release,
        TouchBegin,
        TouchMove,
        TouchEnd,
        Key,
        Click,
        Swipe,
        FrameTime,
        FocusLost,
        FocusGained,
        Clock
    };
    double time = 0;
    Type type = Type::Press;
    Vec2 position{0};
    int id = 0;  // touch id
    Key key = Key::Space;
    Vec2 direction{0};        // swipe
    std::string object;       // click
    float seconds = 0;        // frame-time
    double clockSeconds = 0;  // clock
    int line = 0;
};

struct InputScript {
    std::vector<ScriptEvent> events;  // in time order, stable for equal times
    bool hasSeed = false;             // a recording names the seed, scene and screen it was played with
    uint64_t seed = 0;
    std::string scene;         // empty: none named
    Vec2 screen{0, 0};         // zero: none named
    std::string daily;         // the daily run's date; empty: an ordinary session
    long long endFrames = -1;  // a recording's length in frames; negative: none given

    // Parses script text; on a fault returns false and sets `error` to "NAME:LINE: what".
    static bool Parse(const std::string& text, const std::string& name, InputScript* out, std::string* error);
};

}  // namespace rr
