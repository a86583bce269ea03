// The game fixture with the helpers the run tests share: a frame time that is exact in binary
// (so waits of whole seconds end on the intended frame), the advert keys as the boot scene leaves
// them, clocks to run to, and quick looks at interface objects.
#pragma once

#include <string>

#include "tests/support/game_fixture.h"

namespace rr {

class Text;

class RunFixture : public GameFixture {
protected:
    RunFixture();

    // What the boot scene writes at start-up: the advert interval and a zero counter.
    void BootAdverts(int interval);
    int AdvertCounter() const;

    // Run frames until the game (scaled) or real clock reaches `seconds`; false after five
    // minutes of real time without getting there.
    bool RunToGameTime(double seconds);
    bool RunToRealTime(double seconds);
    double gameTime() const;
    double realTime() const;

    bool Shown(const std::string& name);  // active in the hierarchy
    Text& TextOf(const std::string& name);

    // Runs until the run is lost and its loss routine decides between the advert and the lose
    // panel (two seconds after the ouch sound); returns the game time of that decision.
    double RunToLossDecision();
};

}  // namespace rr
