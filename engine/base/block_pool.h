// Memory for many values of one size, handed out lowest address first: values made one after
// another lie one after another, also once earlier ones were freed, so walking them in the order
// they were made walks memory in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "../engine_only.h"

namespace rr {

class BlockPool {
public:
    // Blocks are aligned to the largest power of two that divides `blockBytes`, at most 64.
    explicit BlockPool(size_t blockBytes);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Allocate();
    void Free(void* block);  // a block this pool handed out

private:
    static constexpr size_t kChunkBytes = size_t{1} << 16;  // chunks are aligned to their size
    static constexpr size_t kHeaderBytes = 64;              // the chunk's index, then the blocks

    void AddChunk();

    size_t blockBytes_;
    size_t blocksPerChunk_;
    size_t wordsPerChunk_;
    std::vector<char*> chunks_;            // in the order they were made
    std::vector<uint64_t> freeBits_;       // a set bit per free block, wordsPerChunk_ a chunk
    std::vector<uint32_t> freeCount_;      // per chunk
    std::vector<uint32_t> firstFreeWord_;  // per chunk: no free block before this word
    size_t firstFreeChunk_ = 0;            // no free block before this chunk
};

}  // namespace rr
