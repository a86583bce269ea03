// The game's sound effects, one builder per clip; each returns a finished clip named as the game
// looks it up ("coin", "hit", ...).
#pragma once

#include "content/sounds/sound_clip_data.h"

namespace rr::sounds {

SoundClipData Coin();             // "coin": a bright two-note ding
SoundClipData Hit();              // "hit": a thud with a crunch
SoundClipData Jump();             // "jump": a rising boing
SoundClipData Slide();            // "slide": a swoosh of filtered noise
SoundClipData LaneChange();       // "lane_change": a short whoosh with a blip
SoundClipData Ouch();             // "ouch": a cartoon chicken's "bawk"
SoundClipData CookLaugh();        // "cook_laugh": a deep "ho-ho-ho"
SoundClipData Roar(int variant);  // "roar_1".."roar_4": short growls; other variants clamp
SoundClipData Score();            // "score": a ticking rising arpeggio
SoundClipData NewRecord();        // "new_record": a fanfare
SoundClipData Purchase();         // "purchase": a cash-register ka-ching
SoundClipData Reward();           // "reward": a sparkly chime
SoundClipData Select();           // "select": a pop and a little ta-da, trying clothes on
SoundClipData WheelTick();        // "wheel_tick": the wheel's pointer clicking past a peg
SoundClipData WheelPrize();       // "wheel_prize": a run of coins into a held chord
SoundClipData RocketLoop();       // "rocket_loop": a seamless one-second rumble, looping

}  // namespace rr::sounds
