// Where scene objects and components live: pools by size, so that objects made one after another
// (a scene's build) lie one after another and a frame's walk over them reads memory in order,
// whatever earlier scenes left behind. Objects are made and destroyed on the game's thread.
// Under AddressSanitizer they come from the ordinary heap, which catches a use after the end.
#pragma once

#include <cstddef>

#include "../engine_only.h"

namespace rr {

class ObjectMemory {
public:
    // Aligned to 16 bytes, or to 64 where `bytes` is a multiple of 64.
    static void* Allocate(size_t bytes);
    static void Free(void* block, size_t bytes);  // `bytes` as allocated

    // For what an object allocates beside itself (the shared block its references watch).
    template <class T>
    struct Allocator {
        using value_type = T;
        Allocator() = default;
        template <class U>
        Allocator(const Allocator<U>&) {}
        T* allocate(size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
        void deallocate(T* p, size_t n) { Free(p, n * sizeof(T)); }
        bool operator==(const Allocator&) const { return true; }
    };
};

}  // namespace rr
