// The run rig on a plain road with one block made from a map, for the world's pieces: coins,
// rocket pickups, cars and cooks met by the real runner at known places.
#pragma once

#include <string>

#include "content/blocks/block_map.h"
#include "platform/engine_scene.h"
#include "tests/run/run_fixture.h"

namespace rr {

class WorldFixture : public RunFixture {
protected:
    static constexpr double kNearEdge = 20;  // the block's near edge, on the track
    // A block from `rows` (far end first, three cells each, "..." lines added in front up to a
    // full block) with its near edge at z 20 of the track; `keys` go before the map. With
    // spawners, the block is the obstacle spawner's start block, plain blocks follow it (flight
    // blocks while the chicken flies) and the coin spawner lays the game's coin blocks.
    void LoadBlock(const std::string& rows, const std::string& keys = "", bool withSpawners = false);
    // `n` rows with nothing in them.
    static std::string EmptyRows(int n);
    // The block as parsed (it must outlive the scene).
    BlockMap map;
    // An obstacle block with nothing in it.
    BlockMap plainBlock;

private:
    void AddSpawners(Scene& scene, GameObject& obsObject, GameObject& startBlock);
};

}  // namespace rr
