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

// One played frame: its length in seconds and the input the engine would get with it.
struct Frame {
    float dt;
    InputFrame input;
};

// Makes up 400 frames with lengths from 2 to 90 ms. The fixed seed repeats the same session on
// every run, so a failing frame number can be looked at again.
std::vector<Frame> PlayedSession() {
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> dt(0.002f, 0.09f);
    std::vector<Frame> frames;
    bool held = false;
    Vec2 pointer{540, 960};
    for (int i = 0; i < 400; ++i) {
        Frame f{dt(gen), {}};
        // Each value from 0 to 3 picks one event, about one frame in ten each, and the rest are
        // quiet. A press while held or a release while up does nothing, so presses and releases
        // strictly alternate.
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
        // The pointer moves by -4 to 4 pixels on each axis, in the press and release frames too.
        // It stands still while the button is up, as the replay check does not compare it there.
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
        // The inner block destroys the recorder and then the file before the script is loaded, so
        // the test reads a finished recording.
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

    // The screen and frame length given here differ from the recorded ones on purpose: a frame
    // whose length did not come from the script would run at 1/60 s and fail the dt check.
    InputPlayer player(script, {1080, 1920}, 1.0f / 60.0f);
    double clock = 0;
    for (size_t i = 0; i < played.size(); ++i) {
        const InputFrame got = player.Next(clock);
        // Read after Next, which has by then applied any frame-time event for this frame.
        const float dt = player.frameSeconds();
        clock += dt;
        const InputFrame& want = played[i].input;
        // Exact float equality, since a small error would add up in the clock and shift later
        // events into other frames. ASSERT stops at the first frame that differs, as those after
        // it would probably differ too.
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

// A scripted swipe's four frames from `start`: a press at the centre, two 30-pixel moves, a release.
void AddSwipe(std::vector<Frame>& frames, Vec2 screen, Vec2 direction, float dt = 1.0f / 300) {
    const Vec2 centre = screen * 0.5f;
    // The last two positions are equal because the release happens where the second move ended. A
    // left swipe on 1080 x 1920 has x at 540, 510, 480 and 480.
    const Vec2 at[] = {centre, centre + direction * 30.0f, centre + direction * 60.0f, centre + direction * 60.0f};
    for (int step = 0; step < 4; ++step) {
        Frame f{dt, {}};
        f.input.mouseDown = step == 0;
        f.input.mouseUp = step == 3;
        f.input.mouseHeld = step < 3;
        f.input.mouse = at[step];
        frames.push_back(f);
    }
}

// Whole swipes become one `swipe` line each; a drag let go further on, one that shares a frame with a
// key, or one whose frame time changes halfway keeps its own lines. All replay frame for frame.
TEST(DesktopRecorder, ScriptedSwipesAreWrittenAsSwipesAndReplayTheSame) {
    const Vec2 screen{1080, 1920};
    // Six swipes follow. The first, second and last are whole; the third, fourth and fifth are
    // each spoiled in one way.
    std::vector<Frame> played;
    const Frame idle{1.0f / 300, {}};
    played.push_back(idle);
    AddSwipe(played, screen, {-1, 0});
    AddSwipe(played, screen, {0, 1});  // straight after the last
    played.push_back(idle);
    AddSwipe(played, screen, {1, 0});
    // The release moves from x = 600 to 630, which a swipe line could not reproduce.
    played.back().input.mouse.x += 30;  // let go further on
    AddSwipe(played, screen, {0, -1});
    // Two from the end is the swipe's third frame, its second move, so the key falls in the middle
    // of the drag.
    played[played.size() - 2].input.keysDown.push_back(Key::Space);
    AddSwipe(played, screen, {1, 0});
    played[played.size() - 2].dt = 1.0f / 60;
    // Slower than the others but even from press to release, so it still counts as whole.
    AddSwipe(played, screen, {0, -1}, 1.0f / 60);
    played.push_back(idle);

    InputRecorder recorder;
    recorder.Begin(7, "Game_Scene", screen, "");
    for (const Frame& f : played) recorder.Record(f.dt, f.input);
    recorder.End();
    const std::string& text = recorder.text();
    std::vector<std::string> swipes;
    // The 7 is the length of " swipe " with both spaces; what is left up to the line end is the
    // direction.
    for (size_t at = text.find(" swipe "); at != std::string::npos; at = text.find(" swipe ", at + 1))
        swipes.push_back(text.substr(at + 7, text.find('\n', at) - at - 7));
    EXPECT_EQ(swipes, (std::vector<std::string>{"left", "up", "down"})) << text;

    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, "recording", &script, &error)) << error;
    InputPlayer player(script, screen, 1.0f / 300);
    double clock = 0;
    for (size_t i = 0; i < played.size(); ++i) {
        const InputFrame got = player.Next(clock);
        clock += player.frameSeconds();
        const InputFrame& want = played[i].input;
        // Prints the whole recording on failure, since a wrong frame usually comes from a line
        // written earlier.
        ASSERT_EQ(got.mouseDown, want.mouseDown) << "frame " << i << "\n" << text;
        ASSERT_EQ(got.mouseUp, want.mouseUp) << "frame " << i;
        ASSERT_EQ(got.mouseHeld, want.mouseHeld) << "frame " << i;
        ASSERT_EQ(got.keysDown, want.keysDown) << "frame " << i;
        // mouseDown needs no mention here, because AddSwipe also sets mouseHeld in the press
        // frame.
        if (want.mouseHeld || want.mouseUp) {
            ASSERT_EQ(got.mouse, want.mouse) << "frame " << i;
        }
    }
}

// A pose keeps the place to the nearest 5 cm and its time to the nearest 5 ms, in fewer digits.
TEST(DesktopRecorder, APoseComesBackWithinAFewCentimetres) {
    InputRecorder recorder;
    recorder.Begin(7, "Game_Scene", {1080, 1920}, "2026-12-25");
    recorder.Pose(12.3456, {-1.98, 0.0234, 345.67});
    const std::string& text = recorder.text();
    // Starts at the newline before the pose and runs to the end of the text, so the comparison
    // also shows that nothing is written after it.
    const std::string line = text.substr(text.find("\n12"));
    // The time keeps two decimals, 12.3456 to 12.35, and the place one: -1.98 to -2, 0.0234 to 0
    // and 345.67 to 345.7. Trailing zeros are dropped.
    EXPECT_EQ(line, "\n12.35 pose -2 0 345.7\n");
}

}  // namespace
}  // namespace rr
