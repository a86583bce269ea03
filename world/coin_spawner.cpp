/*
 * Chooses each block by the runner's flight flag; without a runner, the empty one.
 */
#include "world/coin_spawner.h"

#include "runner/player_movement.h"

namespace rr {

const Template* CoinSpawner::NextTemplate() { return player && player->isFlight ? RandomChoice() : &emptyBlock; }

}  // namespace rr
