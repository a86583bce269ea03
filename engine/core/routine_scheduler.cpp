#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time_state.h"
#include "platform/engine_object.h"

namespace rr {

namespace {
// Waits end when the clock has reached their end within this much, so that a wait of 0.3 s
// at frame times of 0.1 s lasts three frames and not four: both are floats, and 0.3f is a
// little more than three times 0.1f. Far below any frame time.
constexpr double kClockSlack = 1e-5;
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    const TimeState& t = Engine::Get().time;
    p.waitKind = kind;
    p.suspendedFrame = t.frameCount;
    if (kind == WaitKind::GameTime) p.resumeAt = t.time + seconds;
    if (kind == WaitKind::RealTime) p.resumeAt = t.realTime + seconds;
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const uint64_t id = nextId_++;
    entries_.push_back({h, &owner, &owner.gameObject(), id});
    ObjectLifecycle::CountRoutine(owner.gameObject(), +1);
    Resume(entries_.size() - 1);  // the first step runs at once
    return {id};
}

void RoutineScheduler::Resume(size_t index) {
    Routine::Handle h = entries_[index].handle;
    h.promise().waitKind = WaitKind::None;
    ++resuming_;
    h.resume();
    --resuming_;
    // `entries_` may have grown (routines started inside); look the entry up again by index.
    Entry& e = entries_[index];
    if (!e.dead && h.done()) Kill(e);
    if (resuming_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    ObjectLifecycle::CountRoutine(*e.object, -1);
    needsCompact_ = true;
}

void RoutineScheduler::Compact() {
    needsCompact_ = false;
    // Destroying a frame can run destructors of its locals, which may start or stop routines:
    // take the dead ones out first.
    std::vector<Routine::Handle> doomed;
    auto keep = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        if (e.dead) doomed.push_back(e.handle);
        return e.dead;
    });
    entries_.erase(keep, entries_.end());
    for (auto h : doomed) h.destroy();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id.value) Kill(e);
    if (resuming_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner) Kill(e);
    if (resuming_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::StopOwnedBy(const GameObject& object) {
    for (auto& e : entries_)
        if (e.object == &object) Kill(e);
    if (resuming_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_) Kill(e);
    if (resuming_ == 0) Compact();
}

bool RoutineScheduler::Due(const Entry& e, bool endOfFrame) const {
    if (e.dead) return false;
    const auto& p = e.handle.promise();
    if (endOfFrame) return p.waitKind == WaitKind::EndOfFrame;
    // Nothing suspended in this frame resumes before the next one.
    if (p.suspendedFrame >= time_.frameCount) return false;
    switch (p.waitKind) {
        case WaitKind::GameTime:
            return time_.time + kClockSlack >= p.resumeAt;
        case WaitKind::RealTime:
            return time_.realTime + kClockSlack >= p.resumeAt;
        case WaitKind::NextFrame:
            return true;
        default:
            return false;
    }
}

void RoutineScheduler::Pass(bool endOfFrame) {
    // Routines started during the pass already ran their first step; they wait for the next.
    const size_t n = entries_.size();
    ++resuming_;
    for (size_t i = 0; i < n; ++i)
        if (Due(entries_[i], endOfFrame)) Resume(i);
    --resuming_;
    if (resuming_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::ResumeDue() { Pass(false); }
void RoutineScheduler::ResumeEndOfFrame() { Pass(true); }

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (auto& e : entries_)
        if (e.id == id.value && !e.dead) return true;
    return false;
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace rr
