// Timed routines: sequences that span frames, written as coroutines.
//
//   Routine Blink() { Show(); co_await Wait(0.4f); Hide(); }
//   StartRoutine(Blink());
//
// A routine's first step runs at once when it is started. It belongs to the component that
// started it and stops when that component's object is destroyed or deactivated (not when the
// component is merely disabled). Game-time waits stand still while the time scale is 0.
#pragma once

#include <cstdint>
#include <exception>

#include "platform/coroutine_compat.h"

namespace rr {

enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, EndOfFrame };

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0;  // on the game or real clock, by waitKind
        int64_t suspendedFrame = 0;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

// What co_await takes. Each records its wait on the routine and suspends it.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Seconds of game time: follows the time scale, stands still at time scale 0.
inline WaitAwaiter Wait(float seconds) { return {WaitKind::GameTime, seconds}; }
// Seconds of real time, whatever the time scale.
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealTime, seconds}; }
// Resumes in the next frame.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
// Resumes at the end of this frame, after the other routines.
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

// Identifies a started routine; lets its owner stop it. Reads as finished once it is gone.
struct RoutineId {
    uint64_t value = 0;
};

}  // namespace rr
