// Road pieces and obstacles; see track_models.h.
#include "content/models/track_models.h"

#include <algorithm>
#include <cmath>

#include "content/models/model_palette.h"
#include "platform/assets/mesh_builder.h"

namespace rr {

namespace {

void FenceSide(MeshBuilder& b, float x, float length) {
    b.SetColor(palette::kFencePost);
    // Starting half a period in keeps the spacing even across joined pieces: a piece 10 long has
    // posts at 1.25, 3.75, 6.25 and 8.75, and the next post comes 2.5 later.
    for (float z = kLaneDashPeriod * 0.5f; z < length; z += kLaneDashPeriod) {
        b.TaperedBox({x, 0.45f, z}, {0.14f, 0.14f}, {0.11f, 0.11f}, 0.9f);
    }
    b.SetColor(palette::kFenceRail);
    for (float y : {0.38f, 0.72f}) b.Box({x, y, length * 0.5f}, {0.06f, 0.12f, length});
}

// Lays four strips outward from x = 9, where the verge ends, to x = 49. x is a distance without
// sign, and `side` mirrors it to the left or right.
void Fields(MeshBuilder& b, float side, float length) {
    const glm::vec4 colours[] = {palette::kFieldA, palette::kFieldB, palette::kFieldC, palette::kFieldA};
    float x = 9.0f;
    const float widths[] = {7.0f, 9.0f, 8.0f, 16.0f};
    for (int i = 0; i < 4; ++i) {
        b.SetColor(colours[i]);
        b.Box({side * (x + widths[i] * 0.5f), -0.08f, length * 0.5f}, {widths[i], 0.1f, length});
        x += widths[i];
    }
}

}  // namespace

Mesh BuildRoadPiece(float length) {
    // The lower limit keeps a zero or negative length from giving flat or inverted boxes.
    const float len = std::max(length, 0.5f);
    MeshBuilder b;
    b.SetColor(palette::kAsphalt).Box({0.0f, -0.05f, len * 0.5f}, {kRoadWidth, 0.1f, len});
    b.SetColor(palette::kLaneLine);
    // Dashes on the two lane boundaries; a whole number per period so pieces tile.
    const float dash = kLaneDashPeriod * 0.5f;
    for (float x : {-kLaneWidth * 0.5f, kLaneWidth * 0.5f}) {
        // Dashes and gaps are both 1.25 long. With the start at 0.625, a piece of 10 ends its last
        // dash at 9.375, so the two halves of the gap add up to 1.25 at the seam. A dash that
        // would not fit is left out, and the small tolerance absorbs float rounding.
        for (float z = kLaneDashPeriod * 0.25f; z + dash <= len + 1e-3f; z += kLaneDashPeriod) {
            // The paint's underside lies on the asphalt and its top 0.012 above, so the two
            // surfaces do not flicker.
            b.Box({x, 0.006f, z + dash * 0.5f}, {0.12f, 0.012f, dash});
        }
    }
    // The strips meet edge to edge: kerb from 3.0 to 3.3, then verge from 3.3 to 9.0. Change one
    // width and its neighbour has to follow.
    for (float side : {-1.0f, 1.0f}) {
        b.SetColor(palette::kLaneLine).Box({side * 2.82f, 0.006f, len * 0.5f}, {0.1f, 0.012f, len});
        b.SetColor(palette::kKerb).Box({side * 3.15f, -0.02f, len * 0.5f}, {0.3f, 0.16f, len});
        b.SetColor(palette::kVerge).Box({side * 6.15f, -0.07f, len * 0.5f}, {5.7f, 0.1f, len});
        FenceSide(b, side * 4.4f, len);
        Fields(b, side, len);
    }
    return b.Build();
}

// Values follow the field order of ObstacleColours: board, panel, cap, stripe, stripeOther, wall,
// wallCap, band. All have the same type, so a reordered field would swap colours without a compile
// error.
const ObstacleColours kWarningColours{palette::kBarrier,   palette::kStripeWhite, palette::kBarrierDark,
                                      palette::kStripeRed, palette::kStripeWhite, palette::kBarrierDark,
                                      palette::kBarrier,   palette::kStripeYellow};
// Touching parts get opposite colours: panel on board, stripe beside stripeOther, band beside
// stripe.
const ObstacleColours kHighContrastColours{palette::kContrastLight, palette::kContrastDark,  palette::kContrastDark,
                                           palette::kContrastDark,  palette::kContrastLight, palette::kContrastLight,
                                           palette::kContrastDark,  palette::kContrastLight};

Mesh BuildLowBarrier(const ObstacleColours& colours) {
    MeshBuilder b;
    b.SetColor(palette::kMetal);
    for (float x : {-0.72f, 0.72f}) b.Box({x, 0.05f, 0.0f}, {0.3f, 0.1f, 0.4f});
    b.SetColor(colours.board).Box({0.0f, 0.33f, 0.0f}, {1.9f, 0.46f, 0.22f});
    // Panels on the board: the warning pattern reads at a glance.
    b.SetColor(colours.panel);
    // Centres run from -0.66 to 0.66 in steps of 0.44, leaving gaps as wide as the panels. They
    // are 0.02 deeper than the board, so they show on both faces.
    for (int i = 0; i < 4; ++i) b.Box({-0.66f + 0.44f * static_cast<float>(i), 0.33f, 0.0f}, {0.22f, 0.3f, 0.24f});
    b.SetColor(colours.cap).Box({0.0f, 0.58f, 0.0f}, {1.96f, 0.05f, 0.26f});
    return b.Build();
}

Mesh BuildHangingBar(const ObstacleColours& colours) {
    MeshBuilder b;
    b.SetColor(palette::kMetal);
    for (float x : {-0.95f, 0.95f}) {
        b.Box({x, 0.8f, 0.0f}, {0.12f, 1.6f, 0.12f});
        b.Box({x, 0.03f, 0.0f}, {0.24f, 0.06f, 0.36f});
        b.Box({x, 1.63f, 0.0f}, {0.18f, 0.06f, 0.18f});
    }
    constexpr int kStripes = 7;
    // The stripes fill x from -0.89 to 0.89, up to the posts' inner faces. RegisterModels fits the
    // model to this same width and to y 0.9 to 1.5, so change both together. The odd count gives
    // both ends the same colour.
    const float width = 1.78f / kStripes;
    for (int i = 0; i < kStripes; ++i) {
        b.SetColor(i % 2 == 0 ? colours.stripe : colours.stripeOther);
        b.Box({-0.89f + width * (static_cast<float>(i) + 0.5f), 1.2f, 0.0f}, {width, 0.6f, 0.16f});
    }
    return b.Build();
}

Mesh BuildLongBarrier(float length, const ObstacleColours& colours) {
    const float len = std::max(length, 1.0f);
    MeshBuilder b;
    // One segment per metre, body, cap and side stripes alike, so the world's bend (applied per
    // vertex) curves the whole block with the road instead of only its ends.
    const int stripes = std::max(1, static_cast<int>(std::round(len)));
    // The rounded count is stretched to fill the length exactly: 10.4 gives 10 segments of 1.04.
    const float step = len / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const float z = -len * 0.5f + step * (static_cast<float>(i) + 0.5f);
        b.SetColor(colours.wall).Box({0.0f, 0.6f, z}, {1.8f, 1.2f, step});
        b.SetColor(colours.wallCap).Box({0.0f, 1.23f, z}, {1.86f, 0.06f, step});
        b.SetColor(i % 2 == 0 ? colours.stripe : colours.stripeOther);
        for (float side : {-1.0f, 1.0f}) b.Box({side * 0.915f, 0.62f, z}, {0.04f, 0.9f, step});
    }
    // The cap's overhang at both ends, and the warning bands across them.
    for (float end : {-1.0f, 1.0f}) {
        b.SetColor(colours.wallCap).Box({0.0f, 1.23f, end * (len * 0.5f + 0.015f)}, {1.86f, 0.06f, 0.03f});
        // Five bands of 0.36 cover the full width of 1.8, starting and ending with the band
        // colour. They stick out 0.04 past each end face.
        for (int i = 0; i < 5; ++i) {
            b.SetColor(i % 2 == 0 ? colours.band : colours.stripe);
            b.Box({-0.72f + 0.36f * static_cast<float>(i), 0.62f, end * (len * 0.5f + 0.02f)}, {0.36f, 0.9f, 0.04f});
        }
    }
    return b.Build();
}

}  // namespace rr
