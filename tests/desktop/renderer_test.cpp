// Renderer tests against a real GL ES context (a hidden window; skipped when there is no display):
// far-from-origin worlds render identically, the curved world bends down, bones move their
// vertices, statistics count what was drawn, stale handles draw nothing, and an index range draws
// only its triangles.
#include "engine/backends/gl/renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/backends/gl/shader_sources.h"
#include "platform/assets/mesh_builder.h"
#include "tests/desktop/gl_test_context.h"

namespace rr {
namespace {

// One context and renderer serve the whole suite, so meshes and globals outlive a test: each test
// releases what it uploaded, and SetUp resets the two bending globals.
class RendererTest : public ::testing::Test, protected GlTestContext<Renderer> {
protected:
    static void SetUpTestSuite() { OpenContext(160, 240); }
    static void TearDownTestSuite() { CloseContext(); }
    void SetUp() override {
        // The skip returns from SetUp at once, so the calls below don't run on a null renderer.
        if (renderer == nullptr) GTEST_SKIP() << "no GL ES 3.0 display";
        renderer->SetGlobalFloat("_Curvature", 0.0f);
        renderer->SetGlobalFloat("_Trimming", 0.0f);
    }

    // The camera sits 5.5 behind z and 3.5 up, looking slightly down at a point 5 ahead. Fog
    // starts at 500, beyond the farthest box any test places (130), so it can't tint the colours
    // being searched for.
    static FrameSettings Frame(double z) {
        FrameSettings f;
        f.camera.position = {0.0, 3.5, z - 5.5};
        f.camera.rotation = RenderCamera::LookRotation(f.camera.position, {0.0, 0.5, z + 5.0});
        f.fogStart = 500.0f;
        f.fogEnd = 600.0f;
        return f;
    }
    // Highest row (0 = top) holding a strongly red pixel, or -1.
    static int TopRedRow(const Bitmap& image) {
        // Rows are scanned from the top and the first hit returns, so a smaller result means
        // higher on screen. Unlit 0xE04020 is (224, 64, 32) and passes; the grey 0x808080 ground
        // has equal channels and can't, being unable to exceed 150 and stay below 80 at once.
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
                if (p[0] > 150 && p[1] < 80 && p[2] < 80) return y;
            }
        }
        return -1;
    }
    // Stats() read after this call describe this frame, as each call runs one whole BeginFrame to
    // EndFrame cycle.
    static Bitmap Draw(const FrameSettings& frame, const std::vector<DrawItem>& items) {
        renderer->BeginFrame(frame, window->FramebufferSize());
        for (const DrawItem& item : items) renderer->Draw(item);
        renderer->EndFrame();
        return renderer->ReadPixels();
    }
};

DrawItem At(MeshHandle mesh, glm::dvec3 p) {
    DrawItem item;
    item.mesh = mesh;
    item.position = p;
    return item;
}

TEST_F(RendererTest, AWorldAMillionUnitsOutRendersLikeOneAtTheOrigin) {
    const MeshHandle box =
        renderer->UploadMesh(MeshBuilder().SetColor(ColorHex(0xE04020)).Box({0, 0.5f, 0}, {1, 1, 1}).Build());
    const MeshHandle ground =
        renderer->UploadMesh(MeshBuilder().SetColor(ColorHex(0x808080)).Box({0, -0.05f, 0}, {6, 0.1f, 40}).Build());
    renderer->SetGlobalFloat("_Curvature", 2.0f);
    renderer->SetGlobalFloat("_Trimming", 0.06f);
    // Everything moves with z, the camera included. The offsets are multiples of 0.25, which a
    // double still holds exactly at 1000000, so the nearer box is 9.75 ahead of the camera in both
    // scenes and the pictures can be compared byte for byte.
    auto scene = [&](double z) {
        return Draw(Frame(z), {At(ground, {0, 0, z + 15}), At(box, {-2, 0, z + 4.25}), At(box, {2, 0, z + 9.75})});
    };
    const Bitmap near = scene(0.0);
    const Bitmap far = scene(1000000.0);
    ASSERT_TRUE(near.Valid());
    EXPECT_EQ(near.rgba, far.rgba);
    // Two pictures without any box would also be equal, so a red pixel must be found.
    EXPECT_GE(TopRedRow(near), 0);
    renderer->ReleaseMesh(box);
    renderer->ReleaseMesh(ground);
}

TEST_F(RendererTest, CurvatureBendsTheDistanceDownAndTrimmingKeepsTheNearFlat) {
    const MeshHandle box =
        renderer->UploadMesh(MeshBuilder().SetColor(ColorHex(0xE02020)).Box({0, 0.5f, 0}, {2, 1, 1}).Build());
    // Both globals are set on every call, so no measurement inherits the previous one's bend. A
    // bent box that left the picture would give -1 and fail the greater-than checks.
    auto row = [&](float curvature, float trimming, double z) {
        renderer->SetGlobalFloat("_Curvature", curvature);
        renderer->SetGlobalFloat("_Trimming", trimming);
        return TopRedRow(Draw(Frame(0.0), {At(box, {0, 0, z})}));
    };
    const int flat = row(0.0f, 0.0f, 30.0);
    EXPECT_GT(row(2.0f, 0.0f, 30.0), flat + 5);                 // bent: lower on screen
    EXPECT_EQ(row(2.0f, 0.5f, 30.0), flat);                     // inside the 50 trimmed units: untouched
    // The box is 135.5 ahead of the camera: past 100 units, but within the 150 that an unclamped
    // 1.5 would keep flat, so only clamping lets it bend.
    EXPECT_GT(row(2.0f, 1.5f, 130.0), row(0.0f, 0.0f, 130.0));  // trimming clamps to 1 (100 units)
    // The clamp applies in drawing, not in storage: the getter returns the value as set, and 0 for
    // a name never set.
    EXPECT_FLOAT_EQ(renderer->GetGlobalFloat("_Trimming"), 1.5f);
    EXPECT_FLOAT_EQ(renderer->GetGlobalFloat("unset"), 0.0f);
    renderer->ReleaseMesh(box);
}

TEST_F(RendererTest, SkinnedVerticesFollowTheirBone) {
    MeshBuilder b;
    // SetBone applies to the boxes added after it, so the grey ground follows bone 0 and the red
    // box bone 1.
    b.SetColor(ColorHex(0x808080)).SetBone(0).Box({0, -0.05f, 0}, {6, 0.1f, 20});
    b.SetColor(ColorHex(0xE02020)).SetBone(1).Box({0, 0.5f, 0}, {1, 1, 1});
    DrawItem item;
    item.mesh = renderer->UploadMesh(b.Build());
    item.position = {0, 0, 6};
    auto topRow = [&](float lift) {
        // Bone 0 stays at identity and only bone 1 is lifted; since grey never counts as red, the
        // row found tracks the red box alone.
        const glm::mat4 bones[2] = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), glm::vec3(0, lift, 0))};
        renderer->BeginFrame(Frame(0.0), window->FramebufferSize());
        renderer->DrawSkinned(item, bones);
        renderer->EndFrame();
        return TopRedRow(renderer->ReadPixels());
    };
    EXPECT_LT(topRow(1.5f), topRow(0.0f) - 10);  // lifted: higher on screen
    renderer->ReleaseMesh(item.mesh);
}

TEST_F(RendererTest, StatsCountDrawsAndStaleHandlesDrawNothing) {
    const Mesh cube = MeshBuilder().Box({0, 0.5f, 0}, {1, 1, 1}).Build();
    const MeshHandle a = renderer->UploadMesh(cube);
    EXPECT_FALSE(renderer->UploadMesh(Mesh{}).Valid());
    const std::vector<DrawItem> items = {At(a, {0, 0, 3}), At(a, {1, 0, 5}), At(a, {-1, 0, 7})};
    Draw(Frame(0.0), items);
    EXPECT_EQ(renderer->Stats().drawCalls, 1 + 3);  // sky + items
    // Each sky grid cell is two triangles, and each box has six faces of two, hence 12 per item.
    EXPECT_EQ(renderer->Stats().triangles, 2 * shaders::kSkyColumns * shaders::kSkyRows + 3 * 12);

    renderer->ReleaseMesh(a);
    const MeshHandle reused = renderer->UploadMesh(cube);
    EXPECT_EQ(reused.index, a.index);  // the slot is reused under a new generation
    // The items still carry the released handle, whose index now leads to a live mesh. Checking
    // the index alone would draw the new cube three times; the generation must be compared as
    // well.
    Draw(Frame(0.0), items);
    EXPECT_EQ(renderer->Stats().meshItems, 0);

    const Particle sparks[3] = {{{0, 1, 4}}, {{0, 1.5, 4}}, {{0, 2, 4}}};
    renderer->BeginFrame(Frame(0.0), window->FramebufferSize());
    renderer->DrawParticles(sparks);
    renderer->DrawRect({10, 10, 50, 30}, {glm::vec4(1), 8.0f});
    // Both characters share one draw call, as the count below allows the text just one.
    renderer->DrawText("42", {10, 100}, TextStyle{});
    renderer->EndFrame();
    EXPECT_EQ(renderer->Stats().particles, 3);
    EXPECT_EQ(renderer->Stats().drawCalls, 1 + 1 + 2);  // sky, one particle batch, the rectangle's and the text's
    renderer->ReleaseMesh(reused);
}

// A box takes 36 indices (6 faces, 2 triangles each, 3 indices per triangle), so the left box owns
// 0 to 35 and the right one 36 to 71.
TEST_F(RendererTest, AnIndexRangeDrawsOnlyItsTriangles) {
    const MeshHandle pair = renderer->UploadMesh(MeshBuilder()
                                                     .SetColor(ColorHex(0xE04020))
                                                     .Box({-1.5f, 0.5f, 0}, {1, 1, 1})
                                                     .Box({1.5f, 0.5f, 0}, {1, 1, 1})
                                                     .Build());
    const auto sky = 2 * shaders::kSkyColumns * shaders::kSkyRows;
    auto drawn = [&](uint32_t first, uint32_t count) {
        DrawItem item = At(pair, {0, 0, 3});
        item.firstIndex = first;
        item.indexCount = count;
        const Bitmap image = Draw(Frame(0.0), {item});
        // The camera looks along x = 0 and the boxes span -2 to -1 and 1 to 2, so each stays in
        // its own half of the picture.
        int left = 0, right = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
                if (p[0] > 150 && p[1] < 100) ++(x < image.width / 2 ? left : right);
            }
        }
        return std::array<int, 3>{renderer->Stats().triangles - sky, left, right};
    };
    // A count of 0 means the whole mesh, not nothing.
    const auto whole = drawn(0, 0);
    EXPECT_EQ(whole[0], 24);
    EXPECT_GT(whole[1], 0);
    EXPECT_GT(whole[2], 0);
    const auto first = drawn(0, 36);  // the first box's twelve triangles
    EXPECT_EQ(first[0], 12);
    EXPECT_EQ(first[1], whole[1]);
    EXPECT_EQ(first[2], 0);
    // From 36 only 36 of the 72 indices remain, so 1000 is cut to 12 triangles; a start of 5000
    // leaves none.
    EXPECT_EQ(drawn(36, 1000)[0], 12) << "a range past the end is cut to the mesh";
    EXPECT_EQ(drawn(5000, 36)[0], 0);
    renderer->ReleaseMesh(pair);
}

}  // namespace
}  // namespace rr
