// Tests of the GL-free render data and the models: primitives are closed and face outward, batching
// keeps geometry, skinning follows parents, text measures consistently, models keep their promised
// shapes and clearances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>
#include <string>
#include <vector>

#include "content/models/chicken_model.h"
#include "content/models/pickup_models.h"
#include "content/models/scenery_models.h"
#include "content/models/track_models.h"
#include "engine/render/font_atlas.h"
#include "engine/render/render_types.h"
#include "platform/assets/mesh_builder.h"
#include "platform/assets/skeleton.h"

namespace rr {
namespace {

// Checks the data that rendering works from, without drawing anything: built meshes, bone
// matrices, draw and camera transforms, text layout and the game's models. The geometry tests rest
// on two helpers: one folds vertices into extents, the other walks the triangles, checks their
// normals and sums a signed volume. The font tests share one atlas that is loaded once before the
// first of them runs, so a test that reloaded it would affect those after it. Damaged or missing
// input must leave an object that still answers, with zero widths, an empty mesh or an index of
// -1.
struct Bounds {
    // The extremes start the wrong way round so that the first vertex replaces both. A mesh with
    // no vertices keeps min 1e9 above max -1e9, so a size taken from it is hugely negative.
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

Bounds BoundsOf(const Mesh& m) {
    Bounds b;
    for (const Vertex& v : m.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// Every triangle's stored normal agrees with its winding and points away from `center` (an
// interior point of a convex solid); returns the enclosed signed volume, which only a closed,
// consistently wound surface gets right.
float OutwardVolume(const Mesh& m, const glm::vec3& center) {
    EXPECT_FALSE(m.Empty());
    float signedVolume = 0.0f;
    // Indices are read in threes, so their count must be a multiple of three.
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices[m.indices[i]];
        const Vertex& b = m.vertices[m.indices[i + 1]];
        const Vertex& c = m.vertices[m.indices[i + 2]];
        // The winding alone gives this normal, counter-clockwise seen from outside. A triangle
        // with no area would normalize a zero vector, and the resulting NaN fails the comparisons
        // below.
        const glm::vec3 n = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        EXPECT_GT(glm::dot(n, a.normal), 0.999f);
        EXPECT_EQ(a.normal, b.normal);  // flat: one normal per face
        // Measured from the centre to the face's centroid. A centre lying on the face itself gives
        // 0 and fails, so the point passed in must be strictly inside.
        EXPECT_GT(glm::dot(n, (a.position + b.position + c.position) / 3.0f - center), 0.0f);
        // Volume of the tetrahedron from the centre to this face, negative if the face is wound
        // inward. A 1x2x3 box sums to 6; with one side missing it would give 5, since each side
        // contributes 1.
        signedVolume += glm::dot(a.position - center, glm::cross(b.position - center, c.position - center)) / 6.0f;
    }
    return signedVolume;
}

struct PrimitiveCase {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    float volume;
    glm::vec3 inside{0.0f};  // offset of an interior point from the centre
};

TEST(MeshBuilder, PrimitivesAreClosedAndFaceOutwardEvenUnderMirroredTransforms) {
    const glm::vec3 c(1.0f, 2.0f, 3.0f);
    // The volumes are worked by hand. The four-sided cone, for example, has a square base of
    // diagonal 2 and area 2, so with height 3 it holds 2 * 3 / 3 = 2.
    const PrimitiveCase cases[] = {
        {"box",
         [&](MeshBuilder& b) {
             b.Box(c, {1, 2, 3});
         },
         6.0f},
        {"tapered",
         [&](MeshBuilder& b) {
             // A frustum: height / 3 * (bottom + top + root of their product) = 3 / 3 * (4 + 1 +
             // 2) = 7.
             b.TaperedBox(c, {2, 2}, {1, 1}, 3);
         },
         7.0f},
        {"wedge",
         [&](MeshBuilder& b) {
             // Half of the 1x2x3 box. The sloping face of such a half passes through the box's
             // centre, so the case supplies an offset to a point that is really inside.
             b.Wedge(c, {1, 2, 3});
         },
         3.0f,
         {0.0f, -0.3f, -0.5f}},
        {"cylinder", [&](MeshBuilder& b) { b.Cylinder(c, 1, 2, 4); }, 4.0f},  // a square prism of side sqrt2
        {"cone", [&](MeshBuilder& b) { b.Cone(c, 1, 3, 4); }, 2.0f},
        {"ridge",
         [&](MeshBuilder& b) {
             // The top has no width in x, so it shrinks to an edge and the section is a triangle:
             // 2 * 1 / 2 * 2 long = 2. A zero-area top face left in the mesh would fail the normal
             // check.
             b.TaperedBox(c, {2, 2}, {0, 2}, 1);
         },
         2.0f},
    };
    // Mirroring x reverses the handedness of every triangle, so the second pass succeeds only if
    // the builder turns the winding back.
    for (const auto& mirror : {glm::vec3(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)}) {
        for (const PrimitiveCase& k : cases) {
            SCOPED_TRACE(k.name);
            MeshBuilder b;
            b.SetTransform(glm::scale(glm::mat4(1.0f), mirror));
            k.build(b);
            // The interior point is mirrored along with the solid, and the tolerance scales with
            // the volume: 0.0006 for the box of 6.
            EXPECT_NEAR(OutwardVolume(b.Peek(), (c + k.inside) * mirror), k.volume, k.volume * 1e-4f);
        }
    }
}

TEST(MeshBuilder, SpheresAreClosedInsideTheirRadius) {
    MeshBuilder b;
    b.IcoSphere({0, 0, 0}, 1.0f, 1);
    const float volume = OutwardVolume(b.Peek(), {0, 0, 0});
    EXPECT_GT(volume, 3.5f);  // 80 faces: a little under the true 4.19
    EXPECT_LT(volume, 4.19f);
    // The sphere is centred on the origin, so a vertex's length is its distance from the centre.
    const Mesh uv = MeshBuilder().UvSphere({0, 0, 0}, 1.0f, 8, 6).Build();
    for (const Vertex& v : uv.vertices) EXPECT_NEAR(glm::length(v.position), 1.0f, 1e-5f);
}

TEST(MeshBuilder, AppendTransformsAndKeepsColoursAndBones) {
    const Mesh part = MeshBuilder().SetColor({1, 0, 0, 1}).SetBone(3).Box({0, 0, 0}, {1, 1, 1}).Build();
    MeshBuilder batch;
    // Copies stand at z 0, 10 and 20. The last unit box reaches from 19.5 to 20.5, which is the
    // far end expected below.
    for (int i = 0; i < 3; ++i) batch.Append(part, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 10.0f * i)));
    const Mesh merged = batch.Build();
    EXPECT_EQ(merged.TriangleCount(), 3 * part.TriangleCount());
    EXPECT_FLOAT_EQ(BoundsOf(merged).max.z, 20.5f);
    for (const Vertex& v : merged.vertices) {
        EXPECT_EQ(v.bone, 3);
        EXPECT_EQ(v.color, glm::vec4(1, 0, 0, 1));
    }
    // Scaling by -2 both stretches and mirrors: the unit box becomes 2x1x1, volume 2, and its
    // normals and winding must still face outward.
    const Mesh mirrored = MeshBuilder().Append(part, glm::scale(glm::mat4(1.0f), glm::vec3(-2, 1, 1))).Build();
    EXPECT_NEAR(OutwardVolume(mirrored, {0, 0, 0}), 2.0f, 1e-4f);
}

TEST(MeshBuilder, BadInputIsHarmless) {
    MeshBuilder b;
    b.PopTransform().SetBone(999).Box({0, 0, 0}, {0, 0, 0});  // unmatched pop, bad bone, degenerate box
    EXPECT_TRUE(b.Peek().Empty());
    b.Box({0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(b.Peek().vertices.front().bone, 0);
    // The order matters: && runs Build first, which hands over the box's 6 * 2 triangles and
    // leaves the builder empty for Peek to confirm.
    EXPECT_TRUE(b.Build().TriangleCount() == 12 && b.Peek().Empty());
}

TEST(Skeleton, SkinMatricesAreIdentityAtRestAndChildrenFollowParents) {
    Skeleton s;
    const int root = s.AddBone("root", -1, glm::mat4(1.0f));
    const int arm = s.AddBone("arm", root, glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0)));
    const int hand = s.AddBone("hand", arm, glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 0)));
    // Three bones exist, so parent 7 is refused with -1 and no bone is added under that name.
    EXPECT_EQ(s.AddBone("orphan", 7, glm::mat4(1.0f)), -1);
    EXPECT_EQ(s.Find("hand"), hand);
    EXPECT_EQ(s.Find("tail"), -1);
    // An empty pose stands for the rest pose. A skin matrix carries a vertex from its rest place
    // to its posed place, so at rest it changes nothing.
    for (const glm::mat4& m : s.SkinMatrices({})) EXPECT_EQ(m, glm::mat4(1.0f));

    // Turning the arm 90 degrees about z carries the hand's rest point (1,1,0) to (0,2,0).
    std::vector<glm::mat4> pose;
    for (const Bone& b : s.Bones()) pose.push_back(b.restLocal);
    // Multiplying on the right turns the arm about its own joint at (0,1,0). On the left, the turn
    // would be about the parent's origin and would move the joint too.
    pose[arm] = pose[arm] * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    // The point (1,1,0) is the hand's own origin, which is (1,0,0) seen from the arm. The turn
    // makes that (0,1,0), and the arm's height of 1 lifts it to (0,2,0).
    const glm::vec4 moved = s.SkinMatrices(pose)[hand] * glm::vec4(1, 1, 0, 1);
    EXPECT_NEAR(moved.x, 0.0f, 1e-5f);
    EXPECT_NEAR(moved.y, 2.0f, 1e-5f);
}

TEST(RenderTypes, FromMatrixKeepsDoublePrecisionTranslationAndRecoversRotationAndScale) {
    const glm::dvec3 far(3.25, 0.5, 1000000.125);
    const glm::quat q = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(0, 1, 1)));
    // The negative x scale makes this a mirrored transform. A quaternion cannot hold a mirror, so
    // the sign has to survive in the recovered scale.
    const glm::dmat4 world = glm::translate(glm::dmat4(1.0), far) * glm::dmat4(glm::mat4_cast(q)) *
                             glm::scale(glm::dmat4(1.0), glm::dvec3(-2.0, 1.0, 3.0));
    const DrawItem item = DrawItem::FromMatrix({}, world);
    EXPECT_EQ(item.position, far);
    // Rotation and scale are compared as a product, because a mirror can be split in several ways:
    // another axis may take the sign with a different rotation.
    const glm::mat3 rebuilt = glm::mat3_cast(item.rotation) * glm::mat3(glm::scale(glm::mat4(1.0f), item.scale));
    const glm::mat3 expected(world);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(rebuilt[c][r], expected[c][r], 1e-5f);
    }
}

TEST(RenderTypes, LookRotationPointsCameraPlusZAtTargetWithXToTheRight) {
    const glm::quat q = RenderCamera::LookRotation({0, 3.5, -5.5}, {0, 0.5, 5});
    const glm::vec3 forward = q * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(0, -3, 10.5))), 1.0f, 1e-5f);
    EXPECT_NEAR((q * glm::vec3(1, 0, 0)).x, 1.0f, 1e-5f);  // lane x = +2 is on the right
    // The view dips 3 over 10.5, about 16 degrees, so an upright camera's up vector keeps a y of
    // about 0.96.
    EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.9f);
}

namespace {
std::vector<uint8_t> ReadFile(const char* path) {
    // A file that cannot be opened yields an empty vector and no error; the test of missing font
    // data relies on this. Binary mode keeps the bytes unaltered on platforms that translate line
    // ends.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
}  // namespace

class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(font.Load(ReadFile(RR_FONT_DIR "/DejaVuSans-Bold.ttf"))); }
    static FontAtlas font;
};
FontAtlas FontAtlasTest::font;

TEST_F(FontAtlasTest, WidthScalesWithSizeAndDigitsAreTabular) {
    const float w = font.MeasureText("000042", 64.0f);
    EXPECT_GT(w, 64.0f * 2.0f);
    EXPECT_NEAR(font.MeasureText("000042", 32.0f), w * 0.5f, 1e-3f);
    EXPECT_NEAR(font.MeasureText("111111", 64.0f), w, 1e-3f);  // score digits do not jiggle
    EXPECT_FLOAT_EQ(font.MeasureText("", 64.0f), 0.0f);
    EXPECT_GT(font.CapHeight(64.0f), 30.0f);
    EXPECT_LT(font.CapHeight(64.0f), 64.0f);
}

TEST_F(FontAtlasTest, LayoutMatchesMeasureAndUnknownOrBrokenTextFallsBack) {
    std::vector<GlyphQuad> quads;
    font.Layout("AV 17", {10.0f, 100.0f}, 40.0f, quads);
    ASSERT_EQ(quads.size(), 4u);  // the space has no quad
    // Quads carry the distance-field margin (8 baked pixels) around the glyph.
    EXPECT_NEAR(quads.back().max.x, 10.0f + font.MeasureText("AV 17", 40.0f), 8.0f * 40.0f / 48.0f + 2.0f);
    EXPECT_LT(font.MeasureText("AV", 40.0f), font.MeasureText("A", 40.0f) + font.MeasureText("V", 40.0f));  // kerned
    EXPECT_GT(font.MeasureText("caf\xC3\xA9", 40.0f), font.MeasureText("caf", 40.0f));
    EXPECT_FLOAT_EQ(font.MeasureText("\xE2\x98\x83", 40.0f), font.MeasureText("?", 40.0f));  // snowman -> '?'
    EXPECT_FLOAT_EQ(font.MeasureText("\xC3", 40.0f), font.MeasureText("?", 40.0f));          // truncated UTF-8
}

TEST_F(FontAtlasTest, ABakedAtlasLoadsBackTheSameAndADamagedOneLoadsNothing) {
    const std::vector<uint8_t> baked = font.Baked();
    FontAtlas again;
    ASSERT_TRUE(again.Load(baked, 20.0f));  // at the height it was baked at, whatever is asked
    EXPECT_EQ(again.Baked(), baked);
    EXPECT_EQ(again.AtlasPixels(), font.AtlasPixels());
    EXPECT_FLOAT_EQ(again.BakeHeight(), font.BakeHeight());
    EXPECT_FLOAT_EQ(again.MeasureText("AVAWAY caf\xC3\xA9 To", 40.0f),
                    font.MeasureText("AVAWAY caf\xC3\xA9 To", 40.0f));
    EXPECT_FLOAT_EQ(again.CapHeight(40.0f), font.CapHeight(40.0f));

    std::vector<uint8_t> wrongSize = baked;
    // Only the width field changes, so the header no longer agrees with the texels that follow.
    // The bytes are copied by count because the value contains zeros, which would end a string
    // copy.
    std::memcpy(wrongSize.data() + 16, "\xff\xff\x00\x00", 4);  // the atlas 65535 wide
    const std::vector<std::vector<uint8_t>> damaged = {
        {baked.begin(), baked.begin() + 8},    // the mark alone
        {baked.begin(), baked.begin() + 200},  // cut in the glyphs
        {baked.begin(), baked.end() - 1},      // one texel short
        wrongSize,
    };
    for (const auto& bytes : damaged) {
        FontAtlas f;
        EXPECT_FALSE(f.Load(bytes)) << bytes.size();
        EXPECT_FALSE(f.Loaded());
        EXPECT_FLOAT_EQ(f.MeasureText("12", 40.0f), 0.0f);
    }
}

TEST_F(FontAtlasTest, AnAsciiAtlasMeasuresAsciiAsTheFullOneAndTheRestAsTheFallback) {
    FontAtlas ascii;
    // The bake height matches the shared atlas, so the smaller height checked next comes from
    // holding fewer glyphs, not smaller ones.
    ASSERT_TRUE(ascii.Load(ReadFile(RR_FONT_DIR "/DejaVuSans-Bold.ttf"), font.BakeHeight(), false));
    EXPECT_LT(ascii.AtlasHeight(), font.AtlasHeight());
    EXPECT_FLOAT_EQ(ascii.MeasureText("AVAWAY To 000042", 40.0f), font.MeasureText("AVAWAY To 000042", 40.0f));
    EXPECT_FLOAT_EQ(ascii.MeasureText("\xC3\xA9", 40.0f), font.MeasureText("?", 40.0f));
}

TEST(FontAtlasLoad, NoFontDataLeavesAnEmptyAtlas) {
    FontAtlas f;
    EXPECT_FALSE(f.Load(ReadFile("/nonexistent/font.ttf")));
    EXPECT_FALSE(f.Loaded());
    EXPECT_FLOAT_EQ(f.MeasureText("12", 40.0f), 0.0f);
}

TEST(ChickenModel, HasNamedBonesAndEveryVertexUsesOne) {
    const ChickenModel chicken = BuildChicken();
    const char* names[] = {"root", "body", "head", "wing_l", "wing_r", "leg_l", "leg_r"};
    // The position in the list is also the expected bone index, so reordering the bones breaks
    // this test as well as any code using fixed indices.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(chicken.skeleton.Find(names[i]), i) << names[i];
    std::vector<int> perBone(7, 0);
    for (const Vertex& v : chicken.mesh.vertices) {
        // This must stop the test, because the next line uses the bone as an index into seven
        // counters.
        ASSERT_LT(v.bone, 7);
        ++perBone[v.bone];
    }
    // Counting starts at 1 because the root is allowed to carry no vertices.
    for (int i = 1; i < 7; ++i) EXPECT_GT(perBone[i], 0) << names[i];
    const Bounds b = BoundsOf(chicken.mesh);
    EXPECT_NEAR(b.min.y, 0.0f, 0.02f);
    EXPECT_NEAR(b.max.y, 1.22f, 0.05f);
    EXPECT_GT(b.max.z, 0.4f);  // the beak points +z
    // Left wing vertices sit on -x.
    for (const Vertex& v : chicken.mesh.vertices) {
        if (v.bone == kChickenWingL) {
            EXPECT_LT(v.position.x, 0.0f);
        }
    }
}

TEST(TrackModels, ObstaclesKeepTheirGameplayEnvelopes) {
    const Bounds low = BoundsOf(BuildLowBarrier());
    EXPECT_NEAR(low.max.y, 0.6f, 0.02f);
    EXPECT_NEAR(low.max.x - low.min.x, 2.0f, 0.05f);
    EXPECT_LE(low.max.z - low.min.z, 0.41f);

    // Nothing of the hanging bar hangs below y 0.9 inside the lane, so a slide passes under it.
    const Mesh bar = BuildHangingBar();
    for (const Vertex& v : bar.vertices) {
        // Parts standing 0.75 or more from the lane's middle may reach lower than the bar.
        if (std::abs(v.position.x) < 0.75f) {
            EXPECT_GE(v.position.y, 0.9f - 1e-4f);
        }
    }
    EXPECT_NEAR(BoundsOf(bar).max.y, 1.66f, 0.01f);

    const Bounds wall = BoundsOf(BuildLongBarrier(20.0f));
    // The barrier is slightly longer than asked for: 20 gives between 20.05 and 20.15.
    EXPECT_NEAR(wall.max.z - wall.min.z, 20.1f, 0.05f);
    EXPECT_LE(wall.max.x, 1.0f);
}

TEST(TrackModels, RoadPieceSpansItsLengthWithTheRoadTopAtZero) {
    const Mesh road = BuildRoadPiece(10.0f);
    const Bounds b = BoundsOf(road);
    // A piece starts at its own origin and ends exactly at its length, so pieces placed 10 apart
    // meet without a gap.
    EXPECT_FLOAT_EQ(b.min.z, 0.0f);
    EXPECT_FLOAT_EQ(b.max.z, 10.0f);
    // The driving surface: nothing of the piece rises above 0.02 within the road.
    for (const Vertex& v : road.vertices) {
        if (std::abs(v.position.x) < 2.9f) {
            EXPECT_LE(v.position.y, 0.02f);
        }
    }
}

TEST(Models, AllBuildNonEmptyWithUnitNormals) {
    const Mesh meshes[] = {BuildCoin(), BuildRocketPack(), BuildBarn(), BuildTree(), BuildCloud(), BuildRoadPiece()};
    for (const Mesh& m : meshes) {
        ASSERT_FALSE(m.Empty());
        for (const Vertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    const Bounds coin = BoundsOf(BuildCoin());
    EXPECT_NEAR(coin.max.y - coin.min.y, 0.7f, 0.02f);  // upright
    EXPECT_LT(coin.max.z - coin.min.z, 0.3f);
}

}  // namespace
}  // namespace rr
