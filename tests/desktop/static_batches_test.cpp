// Static batches in a hidden window (skipped without a display): a long piece of scenery is drawn
// only where it is in view, a patch at a time and without the faces turned away from the eye, and
// the picture is the one drawing the whole model gives, on a flat and on a bent world.
#include "engine/backends/gl/static_batches.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/backends/gl/renderer.h"
#include "platform/assets/mesh_builder.h"
#include "tests/desktop/gl_test_context.h"

namespace rr {
namespace {

// A road 200 long with posts and blocks either side of it, in one model.
std::shared_ptr<const Model> LongScenery() {
    MeshBuilder b;
    b.SetColor(ColorHex(0x707070)).Box({0.0f, -0.05f, 100.0f}, {6.0f, 0.1f, 200.0f});
    for (int i = 0; i < 40; ++i) {
        const float z = 2.5f + 5.0f * static_cast<float>(i);
        b.SetColor(ColorHex(i % 2 == 0 ? 0xC03020 : 0x3050C0)).Box({-4.0f, 0.6f, z}, {0.4f, 1.2f, 0.4f});
        b.SetColor(ColorHex(0x40A040)).Box({7.0f + static_cast<float>(i % 3), 1.0f, z + 1.0f}, {2.0f, 2.0f, 2.0f});
    }
    auto model = std::make_shared<Model>();
    model->name = "long_scenery";
    model->mesh = b.Build();
    model->bounds = ModelBounds::Of(model->mesh);
    return model;
}

class StaticBatchesTest : public ::testing::Test, protected GlTestContext<Renderer> {
protected:
    static void SetUpTestSuite() { OpenContext(180, 320); }
    static void TearDownTestSuite() { CloseContext(); }
    void SetUp() override {
        if (renderer == nullptr) GTEST_SKIP() << "no GL ES 3.0 display";
    }

    static FrameSettings Looking(double z, double x) {
        FrameSettings f;
        f.camera.position = {x, 3.0, z};
        f.camera.rotation = RenderCamera::LookRotation(f.camera.position, {x, 0.5, z + 12.0});
        f.fogStart = 20.0f;
        f.fogEnd = 60.0f;
        return f;
    }
    // The picture and the triangles drawn, through the batches or as the one whole mesh.
    static std::pair<Bitmap, int> Draw(const FrameSettings& frame, StaticBatches* batches, MeshHandle whole,
                                       const std::shared_ptr<const Model>& model) {
        const glm::ivec2 size = window->FramebufferSize();
        renderer->BeginFrame(frame, size);
        if (batches != nullptr) {
            const glm::vec2 bend(renderer->GetGlobalFloat("_Curvature"), renderer->GetGlobalFloat("_Trimming"));
            const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
            batches->Begin();
            batches->Add(model, glm::dmat4(1.0), glm::vec4(1.0f));
            batches->Draw(ViewVolume(frame.camera, aspect, frame.fogEnd, bend));
        } else {
            DrawItem item;
            item.mesh = whole;
            renderer->Draw(item);
        }
        renderer->EndFrame();
        return {renderer->ReadPixels(), renderer->Stats().triangles};
    }
    static int Differing(const Bitmap& a, const Bitmap& b) {
        int n = 0;
        for (size_t i = 0; i < a.rgba.size(); i += 4) {
            n += std::abs(a.rgba[i] - b.rgba[i]) > 8 || std::abs(a.rgba[i + 1] - b.rgba[i + 1]) > 8 ||
                 std::abs(a.rgba[i + 2] - b.rgba[i + 2]) > 8;
        }
        return n;
    }
};

TEST_F(StaticBatchesTest, ALongModelIsDrawnOnlyWhereItIsSeenAndLooksTheSame) {
    const std::shared_ptr<const Model> model = LongScenery();
    const MeshHandle whole = renderer->UploadMesh(model->mesh);
    const int all = static_cast<int>(model->mesh.TriangleCount());
    for (float curvature : {0.0f, 2.0f}) {
        renderer->SetGlobalFloat("_Curvature", curvature);
        renderer->SetGlobalFloat("_Trimming", 0.06f);
        for (const auto& [z, x] : {std::pair{-5.0, 0.0}, {60.0, -2.0}, {130.0, 2.0}}) {
            StaticBatches batches(*renderer);
            const auto [batched, batchedTriangles] = Draw(Looking(z, x), &batches, whole, model);
            const auto [plain, plainTriangles] = Draw(Looking(z, x), nullptr, whole, model);
            const int sky = plainTriangles - all;
            ASSERT_TRUE(batched.Valid());
            EXPECT_LT(batchedTriangles - sky, all / 3) << "at z " << z << ", curvature " << curvature;
            // Cell vertices are relative to their cell, so an edge pixel may round the other way.
            EXPECT_LE(Differing(batched, plain), batched.width * batched.height / 2000)
                << "at z " << z << ", curvature " << curvature;
        }
    }
    renderer->SetGlobalFloat("_Curvature", 0.0f);
    renderer->SetGlobalFloat("_Trimming", 0.0f);
    renderer->ReleaseMesh(whole);
}

}  // namespace
}  // namespace rr
