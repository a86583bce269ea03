// A recorded session replays frame for frame: every frame's time and input come back the same
// from the script the recorder wrote, whatever the frame times were.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/backends/files/input_script_file.h"
#include "engine/backends/files/recording_file.h"
#include "engine/session/input_player.h"

namespace rr {
namespace {

struct Frame {
    float dt;
    InputFrame input;
};

std::vector<Frame> PlayedSession() {
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> dt(0.002f, 0.09f);
    std::vector<Frame> frames;
    bool held = false;
    Vec2 pointer{540, 960};
    for (int i = 0; i < 400; ++i) {
        Frame f{dt(gen), {}};
        const int what = static_cast<int>(gen() % 10);
        if (what == 0 && !held) {
            f.input.mouseDown = held = true;
        } else if (what == 1 && held) {
            f.input.mouseUp = true;
            held = false;
        } else if (what == 2) {
            f.input.keysDown.push_back(Key::Left);
        } else if (what == 3) {
            f.input.focusLost = true;
        }
        if (held || f.input.mouseUp)
            pointer += Vec2(static_cast<float>(gen() % 9) - 4, static_cast<float>(gen() % 9) - 4);
        f.input.mouse = pointer;
        f.input.mouseHeld = held;
        frames.push_back(f);
    }
    return frames;
}

TEST(DesktopRecorder, ARecordedSessionReplaysFrameForFrame) {
    const auto path = std::filesystem::temp_directory_path() / "rr-recording-test.txt";
    const std::vector<Frame> played = PlayedSession();
    {
        TextFile file;
        InputRecorder recorder;
        ASSERT_TRUE(OpenRecordingFile(file, recorder, path.string(), 42, "MainMenu_Scene", {540, 960}));
        for (const Frame& f : played) recorder.Record(f.dt, f.input);
    }
    InputScript script;
    std::string error;
    ASSERT_TRUE(LoadInputScript(path.string(), &script, &error)) << error;
    EXPECT_TRUE(script.hasSeed);
    EXPECT_EQ(script.seed, 42u);
    EXPECT_EQ(script.scene, "MainMenu_Scene");
    EXPECT_EQ(script.screen, Vec2(540, 960));

    InputPlayer player(script, {1080, 1920}, 1.0f / 60.0f);
    double clock = 0;
    for (size_t i = 0; i < played.size(); ++i) {
        const InputFrame got = player.Next(clock);
        const float dt = player.frameSeconds();
        clock += dt;
        const InputFrame& want = played[i].input;
        ASSERT_EQ(dt, played[i].dt) << "frame " << i;
        ASSERT_EQ(got.mouseDown, want.mouseDown) << "frame " << i;
        ASSERT_EQ(got.mouseUp, want.mouseUp) << "frame " << i;
        ASSERT_EQ(got.mouseHeld, want.mouseHeld) << "frame " << i;
        ASSERT_EQ(got.keysDown, want.keysDown) << "frame " << i;
        ASSERT_EQ(got.focusLost, want.focusLost) << "frame " << i;
        if (want.mouseHeld || want.mouseDown || want.mouseUp) {
            ASSERT_EQ(got.mouse, want.mouse) << "frame " << i;
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace rr
