// Calls the component hooks at the right moments: enable and disable as objects and components
// switch on and off, start before a component's first update, update every frame, and deferred
// destruction at the end of the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "../engine_only.h"
#include "engine/core/hook_list.h"
#include "platform/engine_object.h"

namespace rr {

class RoutineScheduler;

class ObjectLifecycle {
public:
    // Deactivation stops the routines of what goes inactive.
    explicit ObjectLifecycle(RoutineScheduler& routines) : routines_(routines) {}
    ~ObjectLifecycle();

    void Register(Component& c);
    void Unregister(Component& c);

    // The object (and its subtree) became active or inactive in the hierarchy.
    void Activated(GameObject& root);
    void Deactivated(GameObject& root);
    void ComponentEnabled(Component& c);
    void ComponentDisabled(Component& c);

    // While a scene or template builds, enable hooks wait until the builder has finished; when
    // the outermost build ends, everything held back is enabled, in the order it was asked for,
    // also objects the builder made or switched on outside the copy it built.
    void BeginBuild() { ++building_; }
    void EndBuild();
    bool building() const { return building_ > 0; }

    void QueueDestroy(GameObject& object);

    // Frame steps.
    void RunStarts();
    void RunUpdates();
    void FlushDestroyed();

    // Unloads every object of a scene: disable and destroy hooks, then deletion.
    void TearDown(std::vector<std::unique_ptr<GameObject>>& roots);

    static void CountRoutine(GameObject& object, int delta) { object.routineCount_ += delta; }
    // Tells the started components, and remembers it for those that start later.
    void BroadcastFocus(bool focused);
    void BroadcastDrawGizmos();
    static void CallTriggerEnter(GameObject& on, GameObject& other);
    static void CallControllerHit(GameObject& on, GameObject& other);

private:
    void Enable(Component& c);
    void Disable(Component& c);
    void StopRoutinesBelow(GameObject& root);
    void ForEachInSubtree(GameObject& root, void (ObjectLifecycle::*fn)(Component&));
    void Compact();
    // Takes the components of an unloading scene out of every list.
    void DropUnloading();

    // Adds a started, switched-on component to the walks of the hooks it has, and takes it out.
    void StartUpdating(Component& c);
    void StopUpdating(Component& c);

    struct Registered {
        Component* component;  // null where one was removed
        uint64_t sequence;
    };
    RoutineScheduler& routines_;
    std::vector<Registered> components_;  // registration order
    HookList updates_;
    HookList lateUpdates_;
    uint64_t registered_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    struct HeldBack {  // an object switched on, or one component (when set), during a build
        Ref<GameObject> object;
        Component* component;
    };
    std::vector<HeldBack> heldBack_;
    int building_ = 0;
    bool dirty_ = false;
    bool focused_ = true;  // the window has the focus (it starts with it)
};

}  // namespace rr
