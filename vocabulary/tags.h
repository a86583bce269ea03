// The tags the game's objects carry, by which a trigger or a hit knows what touched it.
#pragma once

namespace rr::Tags {

inline constexpr const char* kPlayer = "Player";      // the runner's chicken
inline constexpr const char* kWall = "Wall";          // a wall barrier: touching its side kicks the runner back
inline constexpr const char* kCoin = "Coin";          // a coin on the road
inline constexpr const char* kFlySkill = "FlySkill";  // the rocket pack pickup

}  // namespace rr::Tags
