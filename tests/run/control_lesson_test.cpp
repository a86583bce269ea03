// The control tutorial: its hints blink on a game-time timer, alone or beside a run, and a
// pause freezes them.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine_scene.h"
#include "platform/engine_time.h"
#include "platform/engine_ui.h"
#include "run/player_control_lesson.h"
#include "runner/player_movement.h"
#include "tests/run/run_fixture.h"

namespace rr {
namespace {

void AddLesson(Scene& scene) {
    GameObject& lesson = scene.CreateObject("ControlLesson");
    lesson.AddComponent<Player_Control_Lesson>();
    lesson.CreateChild("UpDown").SetActive(false);     // child 0
    lesson.CreateChild("LeftRight").SetActive(false);  // child 1
}

// The tutorial alone in a scene of its own, or the game scene's, beside a run that is lost.
struct LessonScene {
    const char* scene;
    const char* lesson;  // the tutorial's object
};
constexpr LessonScene kAlone{"RunTest_LessonAlone", "ControlLesson"};
constexpr LessonScene kInGame{"TestTrack_Scene", "Tutorial"};

class RunControlLesson : public RunFixture {
protected:
    RunControlLesson() {
        SceneManager::Register(kAlone.scene, AddLesson);
        BootAdverts(2);
    }
    void LoadLesson(const LessonScene& s) {
        lesson_ = s.lesson;
        Load(s.scene);
    }
    GameObject* Lesson() { return engine->scene()->Find(lesson_, true); }
    bool HintShown(const char* hint) { return Lesson()->FindInChildren(hint)->activeInHierarchy(); }

private:
    std::string lesson_;
};

class RunControlLessonTimeline : public RunControlLesson, public ::testing::WithParamInterface<LessonScene> {};

TEST_P(RunControlLessonTimeline, HintsBlinkInTheirWindowsThenTheTutorialIsGone) {
    const bool withRun = std::string(GetParam().scene) == kInGame.scene;
    LoadLesson(GetParam());
    // Mid-window samples: left-right 1.0-1.4 and 1.8-2.2, up-down 3.2-3.6 and 4.0-4.4.
    const struct {
        double at;
        bool leftRight, upDown;
    } samples[] = {{0.5, false, false}, {1.2, true, false}, {1.6, false, false}, {2.0, true, false},
                   {2.7, false, false}, {3.4, false, true}, {3.8, false, false}, {4.2, false, true}};
    for (const auto& s : samples) {
        ASSERT_TRUE(RunToGameTime(s.at));
        ASSERT_NE(Lesson(), nullptr) << "at " << s.at;
        EXPECT_EQ(HintShown("LeftRight"), s.leftRight) << "at " << s.at;
        EXPECT_EQ(HintShown("UpDown"), s.upDown) << "at " << s.at;
        if (withRun && s.at >= 3.4) {
            EXPECT_TRUE(runner().isSmash) << "the run should be lost by " << s.at;
        }
    }
    ASSERT_TRUE(RunToGameTime(4.5));
    EXPECT_EQ(Lesson(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(RunAloneOrBesideALostRun, RunControlLessonTimeline, ::testing::Values(kAlone, kInGame),
                         [](const ::testing::TestParamInfo<LessonScene>& info) {
                             return std::string(info.param.lesson);
                         });

TEST_F(RunControlLesson, PauseFreezesTheShowingHintUntilItsWaitEndsInGameTime) {
    LoadLesson(kInGame);
    ASSERT_TRUE(RunToGameTime(2.0 - 2 * dt));
    Click("PauseButton");  // paused at 2.0 s
    ASSERT_EQ(Time::timeScale(), 0.0f);
    RunFor(3);
    EXPECT_TRUE(HintShown("LeftRight"));
    Click("ContinueButton");
    ASSERT_TRUE(RunUntil([&] { return runner().enabled(); }, 3));
    EXPECT_TRUE(HintShown("LeftRight"));  // through the whole countdown
    ASSERT_TRUE(RunToGameTime(2.15));
    EXPECT_TRUE(HintShown("LeftRight"));
    ASSERT_TRUE(RunToGameTime(2.3));
    EXPECT_FALSE(HintShown("LeftRight"));
}

// The pause panel's shade lets the run show through; the hints of the lesson, which stand still
// while paused, are not drawn until the run goes on.
TEST_F(RunControlLesson, HintsAreNotDrawnWhilePaused) {
    LoadLesson(kInGame);
    Canvas& hints = *Find("TutorialCanvas").GetComponent<Canvas>();
    ASSERT_TRUE(RunToGameTime(1.2));
    ASSERT_TRUE(HintShown("LeftRight"));
    EXPECT_TRUE(hints.isActiveAndEnabled());
    Click("PauseButton");
    EXPECT_FALSE(hints.isActiveAndEnabled()) << "drawn in the frame the pause came";
    RunFor(1);
    EXPECT_FALSE(hints.isActiveAndEnabled());
    EXPECT_TRUE(HintShown("LeftRight"));
    Click("ContinueButton");
    ASSERT_TRUE(RunUntil([&] { return runner().enabled(); }, 3));
    RunFrames(1);
    EXPECT_TRUE(hints.isActiveAndEnabled());
    EXPECT_TRUE(HintShown("LeftRight"));
}

}  // namespace
}  // namespace rr
