// The game scene's sound-effect player: one-shots that overlap and the cook's random roar.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/engine_random.h"
#include "run/sound_game_scene.h"
#include "tests/run/run_fixture.h"

namespace rr {
namespace {

class RunSoundEffects : public RunFixture {
protected:
    Sound_GameScene& Player() {
        BootAdverts(2);
        Load("TestTrack_Scene");
        RunFrames(1);
        engine->audio.ClearEvents();
        return *Find("Sound_GameScene").GetComponent<Sound_GameScene>();
    }
};

TEST_F(RunSoundEffects, TwoEffectsInOneFrameBothPlayAsOneShots) {
    Sound_GameScene& sounds = Player();
    sounds.PlaySound_CoinAndItem();
    sounds.PlaySound_CoinAndItem();
    sounds.PlaySound_Jump();
    RunFrames(1);
    const auto& events = engine->audio.events();
    ASSERT_EQ(events.size(), 3u);  // nothing stopped or restarted the shared source
    for (const AudioEvent& e : events) {
        EXPECT_EQ(e.kind, AudioEvent::Kind::OneShot);
        EXPECT_EQ(e.source, "Sound_GameScene");
        EXPECT_EQ(e.frame, events.front().frame);
    }
    EXPECT_EQ(Sounds("coin"), 2);
    EXPECT_EQ(Sounds("jump"), 1);
}

TEST_F(RunSoundEffects, EachOfTheFourRoarsIsHeardInNoFixedOrder) {
    Sound_GameScene& sounds = Player();
    Random::InitState(2024);
    constexpr int kDraws = 200;
    for (int i = 0; i < kDraws; ++i) sounds.PlaySound_ShortRoarChef();
    std::map<std::string, int> heard;
    std::vector<std::string> order;
    for (const AudioEvent& e : engine->audio.events()) {
        ++heard[e.clip];
        order.push_back(e.clip);
    }
    EXPECT_EQ(heard.size(), 4u);
    for (const char* roar : {"roar_1", "roar_2", "roar_3", "roar_4"}) {
        EXPECT_GT(heard[roar], kDraws / 8) << roar;  // roughly a quarter each
        EXPECT_LT(heard[roar], kDraws / 2) << roar;
    }
    int repeats = 0;  // no draw is remembered, so a roar sometimes follows itself
    for (size_t i = 1; i < order.size(); ++i) repeats += order[i] == order[i - 1];
    EXPECT_GT(repeats, 0);
}

}  // namespace
}  // namespace rr
