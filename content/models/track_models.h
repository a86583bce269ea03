// Meshes of the road and its obstacles. Lanes are 2 wide, centred at x = -2, 0, +2; +y up, the
// chicken runs toward +z. Obstacles stand on y = 0 and are centred on their lane (x = 0) at z = 0.
#pragma once

#include <glm/glm.hpp>

#include "platform/assets/mesh.h"

namespace rr {

inline constexpr float kLaneWidth = 2.0f;
inline constexpr float kRoadWidth = 6.0f;
inline constexpr float kRoadPieceLength = 10.0f;
inline constexpr float kLaneDashPeriod = 2.5f;  // road pieces should be a multiple of this long

// Grey road with white lane dashes, kerbs, green verges, a wooden fence and fields each side;
// spans z in [0, length], the road top at y = 0.
Mesh BuildRoadPiece(float length = kRoadPieceLength);
// The obstacles' colours: the usual warning reds, or a high-contrast set whose boards are far
// lighter than the grey road and whose stripes far darker, so lightness alone tells them apart.
struct ObstacleColours {
    glm::vec4 board, panel, cap;    // the low barrier
    glm::vec4 stripe, stripeOther;  // the hanging bar's and the wall's sides
    glm::vec4 wall, wallCap, band;  // the wall's body, its top and the bands across its ends
};
extern const ObstacleColours kWarningColours;
extern const ObstacleColours kHighContrastColours;

// Orange-red board across one lane: 2 wide, 0.6 high, 0.4 deep. Jumped over.
Mesh BuildLowBarrier(const ObstacleColours& colours = kWarningColours);
// Red-and-white striped bar from y 0.9 to 1.5 on two posts: slid under.
Mesh BuildHangingBar(const ObstacleColours& colours = kWarningColours);
// A lane-long block 1.2 high with striped sides, spanning z in [-length/2, length/2]: dodged.
Mesh BuildLongBarrier(float length = kRoadPieceLength, const ObstacleColours& colours = kWarningColours);

}  // namespace rr
