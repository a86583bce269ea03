// A running animator allocates nothing per frame, through state changes, crossfades and the
// runner's parameters, once its first update has bound its clips and bones. Counts the test
// binary's allocations by replacing the global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "content/animations/animations.h"
#include "content/animations/chicken_animations.h"
#include "tests/animation/animator_fixture.h"

namespace {
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
}  // namespace

// The whole unaligned family, so every pointer goes back to the function that matches it (a
// sanitizer checks that).
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// GCC takes these pointers for ones from the default operator new, which they are not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace rr {
namespace {

class AnimatorAllocations : public AnimatorFixture {};

TEST_F(AnimatorAllocations, NoneInAFrameOnceBound) {
    RegisterAnimations();
    // The same scene with and without the animator: only the difference is the animator's.
    const auto allocationsOver = [&](bool animated) {
        Animator& a = LoadRig([&](GameObject& rig, Animator& animator) {
            AddChickenBones(rig);
            if (animated) animator.SetController(ChickenController());
        });
        // As the runner does each frame, with a hop, a slide and a jump along the way.
        const auto setParameters = [&](int frame) {
            a.SetBool("isGrounded", frame < 150 || frame > 200);
            a.SetBool("isSliding", frame >= 80 && frame < 120);
            a.SetBool("isJumpLeft", frame >= 20 && frame < 36);
            a.SetBool("isSmash", false);
            if (frame == 20) a.SetTrigger("isTjumpLeft");
            if (frame == 80) a.SetTrigger("TrSliding");
        };
        // The first time a name is set it is given its id and its place.
        setParameters(20);
        setParameters(80);
        Step(2);
        const long before = allocations.load();
        for (int frame = 0; frame < 240; ++frame) {
            setParameters(frame);
            Step();
        }
        return allocations.load() - before;
    };
    const long without = allocationsOver(false);
    EXPECT_EQ(allocationsOver(true), without);
}

}  // namespace
}  // namespace rr
