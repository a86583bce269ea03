// Lays blocks of coins in the air while the chicken flies and empty blocks otherwise. The runner
// switches its object on at a flight's start and off after the landing.
#pragma once

#include "world/block_spawner.h"

namespace rr {

class PlayerMovement;

class CoinSpawner : public BlockSpawner {
public:
    CoinSpawner() {
        BlocksCount = 2;
        BlockLength = 40;
    }

    Template emptyBlock;               // scene
    PlayerMovement* player = nullptr;  // scene
    Ref<GameObject> block;             // the block laid last

protected:
    const Template* NextTemplate() override;
    void Laid(GameObject& laid) override { block = &laid; }
};

}  // namespace rr
