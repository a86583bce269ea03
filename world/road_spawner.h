// Lays the road: road blocks (with their scenery) chosen at random, never the same twice running.
#pragma once

#include "world/block_spawner.h"

namespace rr {

class RoadSpawner : public BlockSpawner {
protected:
    const Template* NextTemplate() override { return RandomChoice(); }
};

}  // namespace rr
