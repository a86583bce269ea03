// The colours of the farm world's models, in one place so the look stays consistent.
#pragma once

#include "platform/assets/mesh.h"

namespace rr::palette {

// ColorHex has to stay constexpr, because every constant here is evaluated at compile time. The
// wing white is a little darker than the body white on each channel, so a part in it still stands
// out.
inline constexpr glm::vec4 kChickenWhite = ColorHex(0xFAF8F2);
inline constexpr glm::vec4 kWingWhite = ColorHex(0xE9E4DA);
inline constexpr glm::vec4 kComb = ColorHex(0xE0262B);
inline constexpr glm::vec4 kBeak = ColorHex(0xF59A1B);
inline constexpr glm::vec4 kLegs = ColorHex(0xF08A16);
inline constexpr glm::vec4 kEye = ColorHex(0x1C1C22);

// BuildRoadPiece and its helpers take their colours from this group. Fields lays strips A, B, C
// and then A again going outward, so neighbouring strips differ.
inline constexpr glm::vec4 kAsphalt = ColorHex(0x6C7079);
inline constexpr glm::vec4 kLaneLine = ColorHex(0xF4F4EE);
inline constexpr glm::vec4 kKerb = ColorHex(0xC9C6BC);
inline constexpr glm::vec4 kVerge = ColorHex(0x79C146);
inline constexpr glm::vec4 kFieldA = ColorHex(0x8ACD4F);
inline constexpr glm::vec4 kFieldB = ColorHex(0x68AE3A);
inline constexpr glm::vec4 kFieldC = ColorHex(0xB5D45A);
inline constexpr glm::vec4 kFencePost = ColorHex(0x8A5A2E);
inline constexpr glm::vec4 kFenceRail = ColorHex(0xB07A45);

// kWarningColours is put together from the barrier and stripe colours. kMetal stays outside the
// colour sets: the obstacles' feet and posts keep it in high contrast too, and the propeller's
// blades share it.
inline constexpr glm::vec4 kBarrier = ColorHex(0xEC5A2A);
inline constexpr glm::vec4 kBarrierDark = ColorHex(0xC23F1E);
inline constexpr glm::vec4 kStripeRed = ColorHex(0xE43A2A);
inline constexpr glm::vec4 kStripeWhite = ColorHex(0xF7F3E8);
inline constexpr glm::vec4 kStripeYellow = ColorHex(0xFFC43A);
inline constexpr glm::vec4 kMetal = ColorHex(0x5D636B);
// High contrast: far lighter and far darker than the asphalt, whatever the hues look like.
inline constexpr glm::vec4 kContrastLight = ColorHex(0xFAF4D2);
// Parts in this colour sit against parts in kContrastLight, such as panels on a board, so the two
// must stay far apart in lightness. The contrast cars use the light one for their bodies.
inline constexpr glm::vec4 kContrastDark = ColorHex(0x15171B);

// The gold also caps the best-run flag and the rocket red colours its cloth, so a change here
// reaches beyond the pickups.
inline constexpr glm::vec4 kCoinGold = ColorHex(0xFFBF1F);
inline constexpr glm::vec4 kCoinRim = ColorHex(0xFFE98C);
inline constexpr glm::vec4 kCoinMark = ColorHex(0xE89A12);
inline constexpr glm::vec4 kRocketRed = ColorHex(0xD8352B);
inline constexpr glm::vec4 kRocketTip = ColorHex(0xF3EFE6);
inline constexpr glm::vec4 kNozzle = ColorHex(0x6E737A);

// The door is darker than the wall and the trim is near white, which keeps the barn's front
// readable without textures.
inline constexpr glm::vec4 kBarnWall = ColorHex(0xB5352B);
inline constexpr glm::vec4 kBarnRoof = ColorHex(0x8C2320);
inline constexpr glm::vec4 kBarnTrim = ColorHex(0xF5F0E6);
inline constexpr glm::vec4 kBarnDoor = ColorHex(0x8E2A22);
inline constexpr glm::vec4 kTrunk = ColorHex(0x7A5230);
inline constexpr glm::vec4 kLeaves = ColorHex(0x4F9E33);
inline constexpr glm::vec4 kLeavesLight = ColorHex(0x6DB844);
inline constexpr glm::vec4 kCloud = ColorHex(0xFFFFFF);
inline constexpr glm::vec4 kHay = ColorHex(0xE8C25A);
inline constexpr glm::vec4 kHayEnd = ColorHex(0xD4A940);
inline constexpr glm::vec4 kSilo = ColorHex(0xC9CDD2);
inline constexpr glm::vec4 kSiloBand = ColorHex(0x9AA1A9);
inline constexpr glm::vec4 kSiloRoof = ColorHex(0x7B848E);

inline constexpr glm::vec4 kCookCoat = ColorHex(0xF7F7F4);
inline constexpr glm::vec4 kCookButton = ColorHex(0x2E3440);
inline constexpr glm::vec4 kCookTrousers = ColorHex(0x3B4A66);
inline constexpr glm::vec4 kCookShoes = ColorHex(0x25221F);
inline constexpr glm::vec4 kCookSkin = ColorHex(0xF2B38A);
inline constexpr glm::vec4 kCookCheeks = ColorHex(0xE8846B);
inline constexpr glm::vec4 kCookHair = ColorHex(0x4A2E1C);
inline constexpr glm::vec4 kCookScarf = ColorHex(0xD8332B);
inline constexpr glm::vec4 kPan = ColorHex(0x3A3E45);
inline constexpr glm::vec4 kPanHandle = ColorHex(0x6B4426);

// The body colours are passed to BuildCar by RegisterModels. The glass is shared with the
// aircraft's canopy.
inline constexpr glm::vec4 kCarRed = ColorHex(0xD9412E);
inline constexpr glm::vec4 kCarBlue = ColorHex(0x2F6FD0);
inline constexpr glm::vec4 kCarGlass = ColorHex(0x9FD3E8);
inline constexpr glm::vec4 kTyre = ColorHex(0x26272B);
// BuildCar picks one light and one beacon colour from its flag, so a lit car is a separate mesh
// with brighter colours.
inline constexpr glm::vec4 kLightOff = ColorHex(0x8A8F96);
inline constexpr glm::vec4 kHeadlight = ColorHex(0xFFF6C8);
inline constexpr glm::vec4 kBeaconOff = ColorHex(0x7A3A36);
inline constexpr glm::vec4 kBeaconOn = ColorHex(0xFF3B2E);
inline constexpr glm::vec4 kTurbineWhite = ColorHex(0xEEF1F4);
inline constexpr glm::vec4 kTurbineGrey = ColorHex(0xB9C0C8);
inline constexpr glm::vec4 kPlaneYellow = ColorHex(0xF4C430);
inline constexpr glm::vec4 kPlaneRed = ColorHex(0xC8322A);
inline constexpr glm::vec4 kGlow = ColorHex(0xFFE27A);

}  // namespace rr::palette
