#include "engine/core/object_lifecycle.h"

#include <algorithm>

#include "engine/core/routine_scheduler.h"

namespace rr {

// Reaches the protected hooks of components.
class ComponentHooks {
public:
    static void OnEnable(Component& c) { c.OnEnable(); }
    static void Start(Component& c) { c.Start(); }
    // False when the component has no such hook.
    static bool Update(Component& c) {
        c.Update();
        return c.hasUpdate_;
    }
    static bool LateUpdate(Component& c) {
        c.LateUpdate();
        return c.hasLateUpdate_;
    }
    static void OnDisable(Component& c) { c.OnDisable(); }
    static void OnDestroy(Component& c) { c.OnDestroy(); }
    static void OnTriggerEnter(Component& c, GameObject& o) { c.OnTriggerEnter(o); }
    static void OnControllerColliderHit(Component& c, GameObject& o) { c.OnControllerColliderHit(o); }
    static void OnApplicationFocus(Component& c, bool focused) { c.OnApplicationFocus(focused); }
    static void OnDrawGizmos(Component& c) { c.OnDrawGizmos(); }
    static bool hasUpdate(const Component& c) { return c.hasUpdate_; }
    static bool hasLateUpdate(const Component& c) { return c.hasLateUpdate_; }
    static bool& started(Component& c) { return c.started_; }
    static bool& enableCalled(Component& c) { return c.enableCalled_; }
    static uint64_t& sequence(Component& c) { return c.sequence_; }
    static bool& unloading(Component& c) { return c.unloading_; }
};

ObjectLifecycle::~ObjectLifecycle() = default;

void ObjectLifecycle::Register(Component& c) {
    components_.push_back({&c, ComponentHooks::sequence(c) = ++registered_});
    ComponentEnabled(c);
}

void ObjectLifecycle::Unregister(Component& c) {
    if (ComponentHooks::unloading(c)) return;  // its scene's unload has dropped it already
    const uint64_t sequence = ComponentHooks::sequence(c);
    StopUpdating(c);
    // Registration order is sequence order, and removal keeps it: a search finds the entry.
    auto it = std::lower_bound(components_.begin(), components_.end(), sequence,
                               [](const Registered& r, uint64_t s) { return r.sequence < s; });
    if (it != components_.end() && it->component == &c) it->component = nullptr;
    // Only one that has not started can be waiting for its start.
    if (!ComponentHooks::started(c))
        std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
    dirty_ = true;
}

void ObjectLifecycle::StartUpdating(Component& c) {
    const uint64_t sequence = ComponentHooks::sequence(c);
    if (ComponentHooks::hasUpdate(c)) updates_.Add(c, sequence);
    if (ComponentHooks::hasLateUpdate(c)) lateUpdates_.Add(c, sequence);
}

void ObjectLifecycle::StopUpdating(Component& c) {
    const uint64_t sequence = ComponentHooks::sequence(c);
    updates_.Remove(c, sequence);
    lateUpdates_.Remove(c, sequence);
}

void ObjectLifecycle::Enable(Component& c) {
    if (ComponentHooks::enableCalled(c)) return;
    ComponentHooks::enableCalled(c) = true;
    if (ComponentHooks::unloading(c)) {
        // On again while its scene unloads: a hook moved it out. It leaves the usual way now,
        // and first what its disable left in the walks goes.
        ComponentHooks::unloading(c) = false;
        StopUpdating(c);
    }
    if (ComponentHooks::started(c))
        StartUpdating(c);
    else
        pendingStart_.push_back(&c);
    ComponentHooks::OnEnable(c);
}

void ObjectLifecycle::Disable(Component& c) {
    if (!ComponentHooks::enableCalled(c)) return;
    ComponentHooks::enableCalled(c) = false;
    if (!ComponentHooks::unloading(c)) StopUpdating(c);  // else dropped with the rest of its scene
    ComponentHooks::OnDisable(c);
}

void ObjectLifecycle::ForEachInSubtree(GameObject& root, void (ObjectLifecycle::*fn)(Component&)) {
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component& c = *root.components_[i];
        if (fn == &ObjectLifecycle::Enable && !(c.enabled() && root.activeInHierarchy())) continue;
        (this->*fn)(c);
    }
    for (int i = 0; i < root.transform().childCount(); ++i) {
        GameObject& child = root.transform().GetChild(i)->gameObject();
        if (fn == &ObjectLifecycle::Enable && !child.activeInHierarchy()) continue;
        ForEachInSubtree(child, fn);
    }
}

void ObjectLifecycle::EndBuild() {
    if (--building_ > 0) return;
    std::vector<HeldBack> held;
    held.swap(heldBack_);
    for (HeldBack& h : held) {
        GameObject* o = h.object.get();
        if (!o) continue;  // destroyed since
        if (!h.component)
            Activated(*o);
        else if (h.component->isActiveAndEnabled())
            Enable(*h.component);
    }
}

void ObjectLifecycle::Activated(GameObject& root) {
    if (building()) {
        heldBack_.push_back({&root, nullptr});
        return;
    }
    if (!root.activeInHierarchy()) return;
    ForEachInSubtree(root, &ObjectLifecycle::Enable);
}

void ObjectLifecycle::Deactivated(GameObject& root) {
    ForEachInSubtree(root, &ObjectLifecycle::Disable);
    StopRoutinesBelow(root);
}

void ObjectLifecycle::StopRoutinesBelow(GameObject& root) {
    // Deactivation stops the routines of everything below; disabling a component does not.
    if (root.routineCount_ > 0) routines_.StopOwnedBy(root);
    for (int i = 0; i < root.transform().childCount(); ++i)
        StopRoutinesBelow(root.transform().GetChild(i)->gameObject());
}

void ObjectLifecycle::ComponentEnabled(Component& c) {
    if (building())
        heldBack_.push_back({&c.gameObject(), &c});
    else if (c.isActiveAndEnabled())
        Enable(c);
}

void ObjectLifecycle::ComponentDisabled(Component& c) { Disable(c); }

void ObjectLifecycle::QueueDestroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyQueue_.emplace_back(&object);
}

void ObjectLifecycle::RunStarts() {
    // Starts may enable further components; those start in the next frame.
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        if (!c) continue;
        if (!ComponentHooks::enableCalled(*c)) continue;  // switched off again before its start
        if (ComponentHooks::started(*c)) continue;
        ComponentHooks::started(*c) = true;
        StartUpdating(*c);
        ComponentHooks::Start(*c);
        // One that starts after the focus went, in that frame or later, learns of it now.
        if (!focused_ && c->isActiveAndEnabled()) ComponentHooks::OnApplicationFocus(*c, false);
    }
}

namespace {
// The lists hold the started and switched-on ones; this keeps an inactive object still even if
// a hook that re-parented things made the hierarchy walk miss its disable.
bool Updates(Component& c) { return c.gameObject().activeInHierarchy(); }
}  // namespace

void ObjectLifecycle::RunUpdates() {
    updates_.Walk(Updates, ComponentHooks::Update);
    lateUpdates_.Walk(Updates, ComponentHooks::LateUpdate);
    if (dirty_) Compact();
}

void ObjectLifecycle::Compact() {
    std::erase_if(components_, [](const Registered& r) { return r.component == nullptr; });
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr), pendingStart_.end());
    dirty_ = false;
}

namespace {
// Index loops throughout: a hook may add components, children or root objects.
void CallDestroyHooks(GameObject& o) {
    for (size_t i = 0; i < o.components().size(); ++i) ComponentHooks::OnDestroy(*o.components()[i]);
    for (int i = 0; i < o.transform().childCount(); ++i) CallDestroyHooks(o.transform().GetChild(i)->gameObject());
}
}  // namespace

void ObjectLifecycle::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<Ref<GameObject>> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch) {
            GameObject* o = ref.get();
            if (!o) continue;  // went with a destroyed parent
            const bool wasActive = o->activeInHierarchy();
            o->SetActiveInHierarchy(false);
            if (wasActive) Deactivated(*o);
            CallDestroyHooks(*o);
            o->DetachFromOwner().reset();
        }
    }
    if (dirty_) Compact();
}

namespace {
void MarkUnloading(GameObject& o) {
    for (auto& c : o.components()) ComponentHooks::unloading(*c) = true;
    for (int i = 0; i < o.transform().childCount(); ++i) MarkUnloading(o.transform().GetChild(i)->gameObject());
}
bool Unloading(Component& c) { return ComponentHooks::unloading(c); }
}  // namespace

// One pass over each list drops the whole scene, where a search per component would cost more.
void ObjectLifecycle::DropUnloading() {
    updates_.RemoveIf(Unloading);
    lateUpdates_.RemoveIf(Unloading);
    std::erase_if(components_, [](const Registered& r) { return r.component && Unloading(*r.component); });
    std::erase_if(pendingStart_, [](Component* c) { return c && Unloading(*c); });
}

void ObjectLifecycle::TearDown(std::vector<std::unique_ptr<GameObject>>& roots) {
    // Marked first, so that their disable skips the search for them in the walks. What a hook
    // adds from here on leaves the usual way.
    for (auto& r : roots) MarkUnloading(*r);
    for (size_t i = 0; i < roots.size(); ++i) {
        GameObject& r = *roots[i];
        if (r.activeInHierarchy()) {
            r.SetActiveInHierarchy(false);
            Deactivated(r);
        }
    }
    for (size_t i = 0; i < roots.size(); ++i) CallDestroyHooks(*roots[i]);
    DropUnloading();
    while (!roots.empty()) roots.pop_back();
    if (dirty_) Compact();
}

// Only to started components: one that has not run its start step has nothing set up to pause.
void ObjectLifecycle::BroadcastFocus(bool focused) {
    focused_ = focused;
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i].component; c && ComponentHooks::started(*c) && c->isActiveAndEnabled())
            ComponentHooks::OnApplicationFocus(*c, focused);
}

void ObjectLifecycle::BroadcastDrawGizmos() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i].component; c && ComponentHooks::started(*c) && c->isActiveAndEnabled())
            ComponentHooks::OnDrawGizmos(*c);
}

void ObjectLifecycle::CallTriggerEnter(GameObject& on, GameObject& other) {
    for (size_t i = 0; i < on.components().size(); ++i) {
        Component& c = *on.components()[i];
        if (c.isActiveAndEnabled()) ComponentHooks::OnTriggerEnter(c, other);
    }
}

void ObjectLifecycle::CallControllerHit(GameObject& on, GameObject& other) {
    for (size_t i = 0; i < on.components().size(); ++i) {
        Component& c = *on.components()[i];
        if (c.isActiveAndEnabled()) ComponentHooks::OnControllerColliderHit(c, other);
    }
}

}  // namespace rr
