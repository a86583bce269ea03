// What the three block spawners share: blocks copied from templates one BlockLength apart along
// z, kept in a first-in first-out list; once the chicken is SafeZone past the oldest block, one
// new block goes ahead and the oldest goes. The kinds differ only in which template comes next.
#pragma once

#include <deque>
#include <vector>

#include "platform/engine_object.h"

namespace rr {

class BlockSpawner : public Component {
public:
    std::vector<Template> RoadBlockPrefabs;  // scene
    GameObject* StartBlock = nullptr;        // scene: becomes the oldest block
    int32_t BlocksCount = 1;
    float BlockLength = 79.9f;
    int32_t SafeZone = 43;
    double blockZPos = 0;               // z of the newest block
    Transform* PlayerTransf = nullptr;  // scene
    std::deque<Ref<GameObject>> CurrentBlocks;
    int32_t OldBlock = 0;

    // Blocks laid since the start (the start block not counted).
    int64_t blocksLaid() const { return blocksLaid_; }

protected:
    void Start() override;
    void Update() override;
    void OnDrawGizmos() override;

    // The template for the next block; null lays nothing.
    virtual const Template* NextTemplate() = 0;
    // A template of RoadBlockPrefabs, never the one of the last random choice while there are
    // two or more; null when there are none.
    const Template* RandomChoice();
    // The copy just laid.
    virtual void Laid(GameObject& /*block*/) {}

private:
    bool SpawnBlock();  // false when there was no template to lay
    void CheckForSpawn();
    void DestroyBlock();

    int64_t blocksLaid_ = 0;
};

}  // namespace rr
