#include "world/block_spawner.h"

#include "platform/engine_gizmos.h"
#include "platform/engine_random.h"
#include "platform/log.h"

namespace rr {

void BlockSpawner::Start() {
    if (StartBlock) {
        blockZPos = StartBlock->transform().position().z;
        CurrentBlocks.push_back(StartBlock);
    }
    for (int i = 0; i < BlocksCount; ++i) SpawnBlock();
}

void BlockSpawner::Update() { CheckForSpawn(); }

const Template* BlockSpawner::RandomChoice() {
    const int n = static_cast<int>(RoadBlockPrefabs.size());
    if (n == 0) {
        log::WarnOnce("block spawner \"" + gameObject().name() + "\" has no block templates: it lays nothing");
        return nullptr;
    }
    if (n == 1) {
        OldBlock = 0;
        return &RoadBlockPrefabs[0];
    }
    // Drawing from the n - 1 others and skipping the last one is the same uniform choice as
    // drawing again until it differs, without the loop.
    const bool lastInRange = OldBlock >= 0 && OldBlock < n;
    int index = Random::Range(0, lastInRange ? n - 1 : n);
    if (lastInRange && index >= OldBlock) ++index;
    OldBlock = index;
    return &RoadBlockPrefabs[index];
}

bool BlockSpawner::SpawnBlock() {
    const Template* chosen = NextTemplate();
    if (!chosen) return false;
    GameObject& block = Instantiate(*chosen, &transform());
    blockZPos += BlockLength;
    block.transform().SetPosition({0, 0, blockZPos});
    CurrentBlocks.push_back(&block);
    ++blocksLaid_;
    Laid(block);
    return true;
}

void BlockSpawner::CheckForSpawn() {
    if (!PlayerTransf) return;
    const double playerZ = PlayerTransf->position().z;
    const double threshold = blockZPos - static_cast<double>(BlockLength) * static_cast<float>(BlocksCount);
    if (playerZ - static_cast<float>(SafeZone) <= threshold) return;
    // Nothing laid, nothing taken away: the list never runs empty.
    if (SpawnBlock()) DestroyBlock();
}

void BlockSpawner::DestroyBlock() {
    Destroy(CurrentBlocks.front().get());
    CurrentBlocks.pop_front();
}

// Each live block's centre line and the z where the next one goes.
void BlockSpawner::OnDrawGizmos() {
    const Color outline{1, 0.8f, 0.1f, 1}, next{0.2f, 1, 0.3f, 1};
    const double half = BlockLength / 2;
    for (const Ref<GameObject>& block : CurrentBlocks) {
        if (!block) continue;
        const DVec3 c = block->transform().position();
        for (double x : {-3.0, 3.0}) Gizmos::DrawRay({x, 0.05, c.z - half}, {0, 0, BlockLength}, outline);
        for (double z : {c.z - half, c.z + half}) Gizmos::DrawRay({-3, 0.05, z}, {6, 0, 0}, outline);
    }
    const double nextZ = blockZPos + BlockLength;
    Gizmos::DrawRay({-3, 0.1, nextZ}, {6, 0, 0}, next);
    Gizmos::DrawRay({0, 0, nextZ}, {0, 3, 0}, next);
}

}  // namespace rr
