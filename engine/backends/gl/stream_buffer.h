// A vertex array with one vertex buffer and one 32-bit index buffer that are refilled every frame:
// the batches that rebuild their geometry each frame (particles, UI) stream it through this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "../../engine_only.h"

namespace rr {

// One float vector of an interleaved vertex: `size` floats at byte `offset`.
struct FloatAttribute {
    int size = 0;
    size_t offset = 0;
};

class StreamBuffer {
public:
    StreamBuffer() = default;
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Creates the buffers; attribute i of the vertex shader reads attributes[i] of each
    // `stride`-byte vertex.
    void Init(size_t stride, std::initializer_list<FloatAttribute> attributes);
    // Binds the vertex array and replaces its contents; it stays bound for Draw until Unbind.
    void Upload(std::span<const std::byte> vertices, std::span<const uint32_t> indices);
    // Triangles from `count` indices starting at index `first` of the last upload.
    void Draw(uint32_t first, uint32_t count);
    void Unbind();

private:
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
};

}  // namespace rr
