// Runs the timed routines: resumes each when its wait is over and stops those whose object
// was destroyed or deactivated.
#pragma once

#include <cstdint>
#include <vector>

#include "../engine_only.h"
#include "platform/routine.h"

namespace rr {

class Component;
class GameObject;
class TimeState;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopOwnedBy(const Component& owner);
    void StopOwnedBy(const GameObject& object);
    void StopAll();

    // Frame step 6: timed and next-frame waits, then end-of-frame waits.
    void ResumeDue();
    void ResumeEndOfFrame();

    bool IsRunning(RoutineId id) const;
    size_t count() const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        GameObject* object;
        uint64_t id;
        bool dead = false;
    };
    bool Due(const Entry& e, bool endOfFrame) const;
    void Resume(size_t index);
    void Kill(Entry& e);
    void Compact();
    void Pass(bool endOfFrame);

    const TimeState& time_;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int resuming_ = 0;  // nesting depth: frames are only destroyed when nothing is running
    bool needsCompact_ = false;
};

}  // namespace rr
