/*
 * Hands out fixed-size blocks from aligned chunks, with one bit per block to say whether it is
 * free. Allocate narrows the search by chunk, then word, then bit, and Free moves the two search
 * hints back whenever a lower place opens up. The destructor releases the chunks without
 * destroying values still in them, and nothing here locks.
 */
#include "engine/base/block_pool.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

namespace rr {

BlockPool::BlockPool(size_t blockBytes)
    : blockBytes_(blockBytes),
      blocksPerChunk_((kChunkBytes - kHeaderBytes) / blockBytes),
      wordsPerChunk_((blocksPerChunk_ + 63) / 64) {
    assert(blockBytes > 0 && blockBytes <= kChunkBytes - kHeaderBytes);
}

BlockPool::~BlockPool() {
    for (char* c : chunks_) std::free(c);
}

void BlockPool::AddChunk() {
    char* chunk = static_cast<char*>(std::aligned_alloc(kChunkBytes, kChunkBytes));
    if (!chunk) throw std::bad_alloc();
    const auto index = static_cast<uint32_t>(chunks_.size());
    std::memcpy(chunk, &index, sizeof index);
    chunks_.push_back(chunk);
    freeBits_.resize(freeBits_.size() + wordsPerChunk_, ~uint64_t{0});
    // Clears the bits past the last block. With 48-byte blocks a chunk holds 1364 in 22 words, and
    // the last word keeps only its low 20 bits. A tail of 0 means the last word is full.
    if (const size_t tail = blocksPerChunk_ % 64) freeBits_.back() = (uint64_t{1} << tail) - 1;
    freeCount_.push_back(static_cast<uint32_t>(blocksPerChunk_));
    firstFreeWord_.push_back(0);
}

void* BlockPool::Allocate() {
    while (firstFreeChunk_ < chunks_.size() && freeCount_[firstFreeChunk_] == 0) ++firstFreeChunk_;
    if (firstFreeChunk_ == chunks_.size()) AddChunk();
    const size_t c = firstFreeChunk_;
    uint64_t* bits = &freeBits_[c * wordsPerChunk_];
    // The chunk's free count is above zero here, so the scan from this word must meet a set bit.
    size_t w = firstFreeWord_[c];
    while (bits[w] == 0) ++w;
    const auto bit = static_cast<size_t>(__builtin_ctzll(bits[w]));
    // Clears the lowest set bit, the one just found: 1100 becomes 1000.
    bits[w] &= bits[w] - 1;
    firstFreeWord_[c] = static_cast<uint32_t>(w);
    --freeCount_[c];
    return chunks_[c] + kHeaderBytes + (w * 64 + bit) * blockBytes_;
}

void BlockPool::Free(void* block) {
    const auto at = reinterpret_cast<uintptr_t>(block);
    // Chunks are aligned to their size, so dropping the low 16 bits of a block's address gives its
    // chunk, whose header holds the index.
    char* chunk = reinterpret_cast<char*>(at & ~(uintptr_t{kChunkBytes} - 1));
    uint32_t c;
    std::memcpy(&c, chunk, sizeof c);
    const size_t slot = (static_cast<size_t>(at - reinterpret_cast<uintptr_t>(chunk)) - kHeaderBytes) / blockBytes_;
    const size_t w = slot / 64;
    freeBits_[c * wordsPerChunk_ + w] |= uint64_t{1} << (slot % 64);
    // Rises whether or not the bit was already set, so a block must be freed only once.
    ++freeCount_[c];
    if (w < firstFreeWord_[c]) firstFreeWord_[c] = static_cast<uint32_t>(w);
    if (c < firstFreeChunk_) firstFreeChunk_ = c;
}

}  // namespace rr
