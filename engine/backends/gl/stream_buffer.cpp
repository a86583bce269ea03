// Per-frame vertex and index streaming; see stream_buffer.h.
#include "engine/backends/gl/stream_buffer.h"

#include <GLES3/gl3.h>

namespace rr {

// Owns one vertex array and its two buffers, created by Init, refilled by Upload and read by Draw.
// Init must run once before the first Upload, and Draw relies on the vertex array that Upload
// leaves bound. Names still at zero are skipped here, so an object that was never initialised
// makes no GL calls.
StreamBuffer::~StreamBuffer() {
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (ibo_ != 0) glDeleteBuffers(1, &ibo_);
}

void StreamBuffer::Init(size_t stride, std::initializer_list<FloatAttribute> attributes) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this binding, so it must be bound first; Upload then gets the index
    // buffer back by binding the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    GLuint index = 0;
    for (const FloatAttribute& a : attributes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, a.size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(a.offset));
        ++index;
    }
    glBindVertexArray(0);
}

void StreamBuffer::Upload(std::span<const std::byte> vertices, std::span<const uint32_t> indices) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
}

void StreamBuffer::Draw(uint32_t first, uint32_t count) {
    // With an index buffer bound, the pointer argument is a byte offset: first = 6 gives 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(uint32_t)));
}

void StreamBuffer::Unbind() { glBindVertexArray(0); }

}  // namespace rr
