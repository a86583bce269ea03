// The phone page: the game in a browser's canvas with WebGL2, Web Audio through OpenAL, touches,
// the mouse and the keyboard, one frame per animation frame of the browser.
#pragma once

#include "../../engine_only.h"
#include "engine/session/run_options.h"

namespace rr {

// Starts the game and hands the loop to the browser; returns only when it cannot start (1: no
// WebGL2, 2: the session cannot be opened). `registerSounds` makes the sound library's clips: it
// runs after the first frame, as no sound can play before the page is first touched.
int RunWeb(const RunOptions& options, void (*registerSounds)());

}  // namespace rr
