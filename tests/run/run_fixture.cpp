/*
 * Drives the loaded scene through predicates that RunUntil checks against the engine's clocks, the
 * runner and the sound count. RunToLossDecision chains three such waits, each starting where the
 * last ended. Find results are dereferenced unchecked, so the named object must exist and carry a
 * Text.
 */
#include "tests/run/run_fixture.h"

#include "platform/engine_ui.h"
#include "runner/player_movement.h"
#include "vocabulary/pref_keys.h"

namespace rr {

RunFixture::RunFixture() { dt = 1.0f / 64.0f; }

void RunFixture::BootAdverts(int interval) {
    store.SetInt(PrefKeys::kGamesShowAds, interval);
    store.SetInt(PrefKeys::kNumberForAds, 0);
}

int RunFixture::AdvertCounter() const { return store.GetInt(PrefKeys::kNumberForAds); }

bool RunFixture::RunToGameTime(double seconds) {
    // The tolerance accepts a clock that rounding left just short of the target, saving an extra
    // frame.
    return RunUntil([&] { return gameTime() + 1e-9 >= seconds; }, 300);
}

bool RunFixture::RunToRealTime(double seconds) {
    return RunUntil([&] { return realTime() + 1e-9 >= seconds; }, 300);
}

double RunFixture::gameTime() const { return engine->time.time; }
double RunFixture::realTime() const { return engine->time.realTime; }

bool RunFixture::Shown(const std::string& name) { return Find(name).activeInHierarchy(); }

Text& RunFixture::TextOf(const std::string& name) { return *Find(name).GetComponent<Text>(); }

double RunFixture::RunToLossDecision() {
    // Counted before the crash, so an earlier ouch cannot satisfy the second wait.
    const int ouchBefore = Sounds("ouch");
    EXPECT_TRUE(RunUntil([&] { return runner().isSmash; }, 30)) << "the run was not lost";
    EXPECT_TRUE(RunUntil([&] { return Sounds("ouch") > ouchBefore; }, 2)) << "no ouch after the crash";
    const double decision = gameTime() + 2;
    EXPECT_TRUE(RunToGameTime(decision));
    return decision;
}

}  // namespace rr
