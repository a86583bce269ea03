// The scene renderer on the test track, in a hidden window (skipped without a display): a frame
// stays well under 200 draw calls and its static batches are not rebuilt frame after frame, the
// chicken and the score text show, bone objects pose the chicken, and a track a million units out
// looks like one at the origin. Also the fitting of models to a renderer's size, without GL.
#include "engine/backends/gl/scene_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "content/models/model_table.h"
#include "content/scene_table.h"
#include "platform/assets/model_library.h"
#include "platform/engine_render.h"
#include "platform/engine_ui.h"
#include "tests/desktop/gl_test_context.h"
#include "tests/support/game_fixture.h"

namespace rr {
namespace {

// A region of a bitmap in fractions of its size, y down from the top like the bitmap's rows.
struct Region {
    float x0, y0, x1, y1;
};

template <class F>
int CountPixels(const Bitmap& image, const Region& r, F&& test) {
    int n = 0;
    for (int y = static_cast<int>(r.y0 * image.height); y < static_cast<int>(r.y1 * image.height); ++y) {
        for (int x = static_cast<int>(r.x0 * image.width); x < static_cast<int>(r.x1 * image.width); ++x) {
            n += test(&image.rgba[(static_cast<size_t>(y) * image.width + x) * 4], x, y) ? 1 : 0;
        }
    }
    return n;
}

bool IsWhite(const uint8_t* p) { return p[0] > 215 && p[1] > 215 && p[2] > 205; }

int WhitePixels(const Bitmap& image, const Region& r) {
    return CountPixels(image, r, [](const uint8_t* p, int, int) { return IsWhite(p); });
}

int DifferingPixels(const Bitmap& a, const Bitmap& b, const Region& r, int threshold) {
    return CountPixels(a, r, [&](const uint8_t* p, int x, int y) {
        const uint8_t* q = &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4];
        return std::abs(p[0] - q[0]) > threshold || std::abs(p[1] - q[1]) > threshold ||
               std::abs(p[2] - q[2]) > threshold;
    });
}

// Highest row of the lower middle holding a white pixel of `image` that `without` lacks, or -1.
int TopNewWhiteRow(const Bitmap& image, const Bitmap& without) {
    int top = -1;
    CountPixels(image, {0.3f, 0.3f, 0.7f, 0.95f}, [&](const uint8_t* p, int x, int y) {
        if (top < 0 && IsWhite(p) && !IsWhite(&without.rgba[(static_cast<size_t>(y) * without.width + x) * 4])) top = y;
        return false;
    });
    return top;
}

constexpr Region kLowerMiddle{0.3f, 0.5f, 0.7f, 0.95f};

class SceneRendererTest : public GameFixture, protected GlTestContext<SceneRenderer> {
protected:
    static void SetUpTestSuite() {
        RegisterModels();
        OpenContext(270, 480);
    }
    static void TearDownTestSuite() { CloseContext(); }
    void SetUp() override {
        if (renderer == nullptr) GTEST_SKIP() << "no GL ES 3.0 display";
    }
    ~SceneRendererTest() override { engine.reset(); }  // before secondStore goes

    void LoadTrack(double originZ = 0) {
        Load("TestTrack_Scene", originZ);
        engine->screenSize = Vec2(window->FramebufferSize());
        RunFrames(20);
    }
    Bitmap Frame() {
        renderer->Render(*engine, window->FramebufferSize());
        return renderer->renderer().ReadPixels();
    }

    MemoryStore secondStore;
};

TEST_F(SceneRendererTest, ATrackFrameStaysFarUnder200DrawCallsAndKeepsItsBatches) {
    LoadTrack();
    Frame();
    const RenderStats first = renderer->stats();
    EXPECT_LT(first.drawCalls, 100);   // a draw per square of ground in view, not per piece
    EXPECT_GT(first.triangles, 5000);  // road, farm, obstacles and the chicken
    EXPECT_GT(first.meshItems, 2);
    // Nothing static changed: the batches of the next frames are the ones already built.
    const int rebuilds = renderer->batches().rebuilds();
    Frame();
    Frame();
    EXPECT_EQ(renderer->batches().rebuilds(), rebuilds);
    EXPECT_EQ(renderer->stats().drawCalls, first.drawCalls);
    // Moving a static obstacle rebuilds (only) its stretch.
    Find("LowBarrier").transform().SetPosition(Find("LowBarrier").transform().position() + DVec3(0, 0, 0.5));
    Frame();
    EXPECT_EQ(renderer->batches().rebuilds(), rebuilds + 1);
}

TEST_F(SceneRendererTest, TheChickenShowsInTheLowerMiddle) {
    LoadTrack();
    const int withChicken = WhitePixels(Frame(), kLowerMiddle);
    Find("ChickenModel").SetActive(false);
    const int without = WhitePixels(Frame(), kLowerMiddle);
    // The lane dashes are white too; the chicken adds a big white patch to them.
    EXPECT_GT(withChicken - without, 300) << withChicken << " vs " << without;
}

TEST_F(SceneRendererTest, BoneObjectsPoseTheChicken) {
    LoadTrack();
    GameObject& model = Find("ChickenModel");
    GameObject* body = model.FindInChildren("body");
    if (body == nullptr) {
        // Bone objects as the animation makes them: nested like the skeleton, at rest.
        const Skeleton& skeleton = *ModelLibrary::Find("chicken")->skeleton;
        std::vector<GameObject*> bones;
        for (const Bone& bone : skeleton.Bones()) {
            GameObject& parent = bone.parent < 0 ? model : *bones[static_cast<size_t>(bone.parent)];
            bones.push_back(&parent.CreateChild(bone.name));
            bones.back()->transform().SetLocalPosition(DVec3(bone.restLocal[3]));
        }
        body = model.FindInChildren("body");
    }
    model.SetActive(false);
    const Bitmap hidden = Frame();
    model.SetActive(true);
    const int rest = TopNewWhiteRow(Frame(), hidden);
    body->transform().SetLocalPosition(body->transform().localPosition() + DVec3(0, 0.6, 0));
    const int lifted = TopNewWhiteRow(Frame(), hidden);
    ASSERT_GE(rest, 0);
    EXPECT_LT(lifted, rest - 8) << "the body and everything on it rises";
}

TEST_F(SceneRendererTest, TheScoreTextDrawsOverTheSky) {
    LoadTrack();
    GameObject& score = Find("ScoreText");
    const glm::vec2 screen(window->FramebufferSize());
    const UiRect::Rect rect = score.GetComponent<UiRect>()->ScreenRect(screen);
    const Region region{rect.min.x / screen.x, 1.0f - rect.max.y / screen.y, rect.max.x / screen.x,
                        1.0f - rect.min.y / screen.y};
    const Bitmap withText = Frame();
    score.SetActive(false);
    const Bitmap without = Frame();
    const int area = static_cast<int>((rect.max.x - rect.min.x) * (rect.max.y - rect.min.y));
    EXPECT_GT(DifferingPixels(withText, without, region, 40), area / 6);
}

TEST_F(SceneRendererTest, ABarFillsToItsValueAndADisabledButtonIsGrey) {
    LoadTrack();
    GameObject& root = engine->scene()->CreateObject("TestCanvas");
    root.AddComponent<Canvas>().sortingOrder = 5;  // over the run's canvas
    auto rect = [&](const char* name, Vec2 offset) -> GameObject& {
        GameObject& o = root.CreateChild(name);
        auto& r = o.AddComponent<UiRect>();
        r.size = {800, 120};
        r.offset = offset;
        return o;
    };
    auto& bar = rect("Bar", {0, 300}).AddComponent<ProgressBar>();
    bar.value = 0.25f;
    bar.fill = {1, 0, 0, 1};
    GameObject& button = rect("Button", {0, -300});
    button.AddComponent<Image>().color = {0.1f, 0.4f, 1.0f, 1};
    button.AddComponent<Button>().interactable = false;
    const Bitmap image = Frame();
    // The bar spans x 0.13..0.87 of the width at y = 0.5 - 300 / 1920 of the height, from the top.
    auto pixel = [&](float fx, float fy) {
        return &image.rgba[(static_cast<size_t>(fy * image.height) * image.width +
                            static_cast<size_t>(fx * image.width)) *
                           4];
    };
    const uint8_t* filled = pixel(0.2f, 0.5f - 300.0f / 1920.0f);
    const uint8_t* empty = pixel(0.6f, 0.5f - 300.0f / 1920.0f);
    EXPECT_GT(filled[0], 200);
    EXPECT_LT(filled[1], 60);
    EXPECT_LT(empty[0], 150);
    const uint8_t* grey = pixel(0.5f, 0.5f + 300.0f / 1920.0f);
    EXPECT_LT(std::abs(grey[2] - grey[0]), 60) << "a disabled blue button loses its colour";
}

TEST_F(SceneRendererTest, AModelPictureShowsTheModelOverAClearGround) {
    LoadTrack();
    GameObject& root = engine->scene()->CreateObject("TestCanvas");
    root.AddComponent<Canvas>().sortingOrder = 5;
    GameObject& picture = root.CreateChild("Picture");
    picture.AddComponent<UiRect>().size = {720, 560};
    picture.AddComponent<Image>().picture = std::string(kModelPicturePrefix) + "clothing_Viking_helmet";
    Frame();  // asks for the picture, drawn before the next frame
    const Bitmap with = Frame();
    picture.SetActive(false);
    const Bitmap without = Frame();
    // The picture spans x 1/6..5/6 and y 0.354..0.646 of the screen.
    constexpr Region kMiddle{0.4f, 0.45f, 0.6f, 0.55f};
    constexpr Region kCorner{0.17f, 0.36f, 0.25f, 0.4f};
    EXPECT_GT(DifferingPixels(with, without, kMiddle, 40), 0) << "the helmet shows";
    EXPECT_EQ(DifferingPixels(with, without, kCorner, 12), 0) << "round it the scene shows through";
}

TEST_F(SceneRendererTest, ATrackAMillionUnitsOutLooksTheSame) {
    LoadTrack(0);
    const Bitmap near = Frame();
    const RenderStats nearStats = renderer->stats();
    engine.reset();
    engine = std::make_unique<Engine>(secondStore, 7);
    LoadTrack(1000000);
    const Bitmap far = Frame();
    EXPECT_EQ(renderer->stats().drawCalls, nearStats.drawCalls);
    EXPECT_EQ(renderer->stats().triangles, nearStats.triangles);
    const int total = near.width * near.height;
    // Float vertices a million units out would be off by up to 6 cm: hundreds of pixels here.
    EXPECT_LE(DifferingPixels(near, far, {0, 0, 1, 1}, 0), total / 5000);
}

struct PlacementCase {
    const char* model;
    glm::vec3 size;
    size_t tiles;
    glm::vec3 fittedMin;  // of the fit box after placing the first tile
    glm::vec3 fittedMax;
};

class ModelPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ModelPlacementTest, TheFitBoxFillsTheSizeBox) {
    RegisterModels();
    const PlacementCase& c = GetParam();
    const auto model = ModelLibrary::Find(c.model);
    ASSERT_NE(model, nullptr);
    std::vector<glm::mat4> placements;
    model->Placements(c.size, placements);
    ASSERT_EQ(placements.size(), c.tiles);
    const ModelBounds fit = model->FitBox();
    const glm::vec3 lo(placements[0] * glm::vec4(fit.min, 1.0f));
    const glm::vec3 hi(placements[0] * glm::vec4(fit.max, 1.0f));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(lo[i], c.fittedMin[i], 1e-3f) << c.model << " axis " << i;
        EXPECT_NEAR(hi[i], c.fittedMax[i], 1e-3f) << c.model << " axis " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, ModelPlacementTest,
    ::testing::Values(
        // The road repeats its 80-long tile 13 times along a 1040-long box; its slab fills x and y.
        PlacementCase{"road", {8, 1, 1040}, 13, {-4, -0.5f, -520}, {4, 0.5f, -440}},
        // Only the striped bar fills the bar's collider; the posts reach on below it.
        PlacementCase{"hanging_bar", {1.6f, 0.65f, 0.3f}, 1, {-0.8f, -0.325f, -0.15f}, {0.8f, 0.325f, 0.15f}},
        PlacementCase{"low_barrier", {1.6f, 0.6f, 0.4f}, 1, {-0.8f, -0.3f, -0.2f}, {0.8f, 0.3f, 0.2f}},
        // The cook stands on his object's origin rather than round it.
        PlacementCase{"big_cook", {3, 5, 1.5f}, 1, {-1.5f, 0, -0.75f}, {1.5f, 5, 0.75f}}));

TEST(ModelLibraryTest, ZeroSizeKeepsTheNativeModelAndEveryNameTheTrackUsesIsRegistered) {
    RegisterModels();
    const auto cook = ModelLibrary::Find("big_cook");
    ASSERT_NE(cook, nullptr);
    std::vector<glm::mat4> placements;
    cook->Placements(glm::vec3(0.0f), placements);
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(placements[0], glm::mat4(1.0f));
    EXPECT_EQ(ModelLibrary::Find("no_such_model"), nullptr);

    MemoryStore store;
    RegisterGameScenes();
    Engine engine(store, 1);
    ASSERT_TRUE(engine.loader.LoadNow(engine, "TestTrack_Scene"));
    int models = 0;
    engine.scene()->ForEachObject([&](GameObject& o) {
        for (const auto& c : o.components()) {
            std::string name;
            if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) name = mr->model;
            if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(c.get())) name = sr->model;
            if (name.empty()) continue;
            ++models;
            EXPECT_NE(ModelLibrary::Find(name), nullptr) << name;
        }
    });
    EXPECT_GE(models, 7);
    ASSERT_TRUE(ModelLibrary::Find("chicken")->skeleton.has_value());
    EXPECT_EQ(ModelLibrary::Find("chicken")->skeleton->Find("wing_l"), 3);
}

}  // namespace
}  // namespace rr
