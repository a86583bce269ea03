// The wheel of fortune's models, facing +z with the wheel's centre at the origin: one sector (a
// 30-degree slice about local +y), its prize in block digits standing upright across it, the
// hub, the rim with its bulbs, the pointer that stands over the top of the wheel, and its stand.
#pragma once

#include <string>

namespace rr {

inline constexpr float kWheelRadius = 2.2f;

// "wheel_prize_700" for a prize of 700.
std::string WheelPrizeModelName(int prize);

// Registers "wheel_sector", "wheel_prize_<n>" for every prize the wheel pays, "wheel_hub",
// "wheel_rim", "wheel_pointer" and "wheel_stand".
void RegisterWheelModels();

}  // namespace rr
