/*
 * Builds and tears down the tree of game objects and tells the engine's lifecycle about it. A
 * parent, or the scene for a root, owns each object through a unique_ptr, while the transforms
 * hold a matching set of plain pointers, so both must change together. Activity is stored twice:
 * activeSelf_ is the object's own switch, and activeInHierarchy_ also takes in its ancestors.
 * Destroy only queues an object; the lifecycle's flush near the end of the frame deals with it.
 */
#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/object_memory.h"
#include "platform/engine_object.h"
#include "platform/engine_physics.h"

namespace rr {

void* GameObject::operator new(std::size_t bytes, std::align_val_t alignment) {
    assert(static_cast<size_t>(alignment) <= 64 && bytes % 64 == 0);
    (void)alignment;
    // The allocator is given no alignment, so the assert above states what it is relied on for: at
    // most 64 bytes, in blocks of whole 64s.
    return ObjectMemory::Allocate(bytes);
}
void GameObject::operator delete(void* block, std::size_t bytes, std::align_val_t) { ObjectMemory::Free(block, bytes); }

GameObject::GameObject(std::string name)
    : name_(std::move(name)), life_(std::allocate_shared<char>(ObjectMemory::Allocator<char>{}, 0)) {}

GameObject::~GameObject() {
    life_.reset();  // Refs read null from here on
    // Children first, then components, so no component outlives an object it may point into.
    for (auto it = ownedChildren_.rbegin(); it != ownedChildren_.rend(); ++it) it->reset();
    ownedChildren_.clear();
    if (Engine::exists()) {
        // Unregistered while the components still exist, because the lifecycle is handed a
        // reference to each.
        for (auto& c : components_) Engine::Get().lifecycle.Unregister(*c);
        if (routineCount_ > 0) Engine::Get().routines.StopOwnedBy(*this);
    }
    components_.clear();
}

void GameObject::SetLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
    // Saves the casts below for objects without colliders.
    if (!hasColliders_) return;
    for (auto& c : components_)
        if (auto* box = dynamic_cast<BoxCollider*>(c.get())) box->Refresh();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(std::move(c));
    // Comes last so that the owner and the component list are already in place for whatever
    // registering sets off.
    if (Engine::exists()) Engine::Get().lifecycle.Register(*components_.back());
}

GameObject& GameObject::CreateChild(const std::string& name) {
    auto child = std::make_unique<GameObject>(name);
    GameObject& ref = *child;
    child->scene_ = scene_;
    child->transform_.parent_ = &transform_;
    // A child made under an inactive parent starts inactive too.
    child->activeInHierarchy_ = activeInHierarchy_;
    transform_.children_.push_back(&child->transform_);
    ownedChildren_.push_back(std::move(child));
    return ref;
}

// Takes the object out of its parent or scene and returns the ownership, or null if it has
// neither. The caller must keep the result, or the object dies with it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    std::unique_ptr<GameObject> self;
    if (Transform* old = transform_.parent_) {
        GameObject& p = old->gameObject();
        auto it =
            std::find_if(p.ownedChildren_.begin(), p.ownedChildren_.end(), [&](auto& c) { return c.get() == this; });
        // Moved out before the erase, which would otherwise destroy this object in the middle of
        // its own method.
        self = std::move(*it);
        p.ownedChildren_.erase(it);
        auto& kids = old->children_;
        kids.erase(std::find(kids.begin(), kids.end(), &transform_));
        transform_.parent_ = nullptr;
    } else if (scene_) {
        self = scene_->Detach(*this);
    }
    return self;
}

// Between the two owners only `self` keeps the object alive. A null parent makes it a root of the
// scene it is already in.
void GameObject::Reparent(GameObject* newParent) {
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) return;
    if (newParent) {
        transform_.parent_ = &newParent->transform_;
        newParent->transform_.children_.push_back(&transform_);
        newParent->ownedChildren_.push_back(std::move(self));
        scene_ = newParent->scene_;
    } else {
        transform_.parent_ = nullptr;
        scene_->roots_.push_back(std::move(self));
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the switch changes, so RefreshActive can tell a real change from one an inactive
    // parent hides.
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActive(was);
}

void GameObject::RefreshActive(bool wasActive) {
    const Transform* p = transform_.parent_;
    const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    // Under an inactive parent, SetActive(true) gives false before and after, so only activeSelf_
    // changes and the lifecycle isn't told.
    if (now == wasActive) {
        activeInHierarchy_ = now;
        return;
    }
    // The whole subtree's flags are set before the lifecycle hears of it, so its hooks see the
    // final state.
    SetActiveInHierarchy(now);
    if (!Engine::exists()) return;
    if (now)
        Engine::Get().lifecycle.Activated(*this);
    else
        Engine::Get().lifecycle.Deactivated(*this);
}

void GameObject::SetActiveInHierarchy(bool active) {
    activeInHierarchy_ = active;
    for (Transform* c : transform_.children_) {
        GameObject& child = c->gameObject();
        // A child switched off itself stays inactive when its parent comes back.
        child.SetActiveInHierarchy(active && child.activeSelf_);
    }
}

// Follows one child index per level; an empty path gives this object itself.
GameObject* GameObject::ChildAt(std::initializer_list<int> path) {
    Transform* t = &transform_;
    for (int index : path) {
        t = t->GetChild(index);
        if (!t) return nullptr;
    }
    return &t->gameObject();
}

// Searches depth first and skips this object, so a match deep under the first child wins over the
// second child itself.
GameObject* GameObject::FindInChildren(const std::string& name) {
    for (Transform* c : transform_.children_) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (GameObject* g = c->gameObject().FindInChildren(name)) return g;
    }
    return nullptr;
}

void* Component::operator new(std::size_t bytes) { return ObjectMemory::Allocate(bytes); }
void Component::operator delete(void* block, std::size_t bytes) { ObjectMemory::Free(block, bytes); }

// Reached when a class has no override, and clears the flag that says it has one. An override that
// calls this base version clears it as well.
void Component::Update() { hasUpdate_ = false; }
void Component::LateUpdate() { hasLateUpdate_ = false; }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!Engine::exists()) return;
    if (on)
        Engine::Get().lifecycle.ComponentEnabled(*this);
    else
        Engine::Get().lifecycle.ComponentDisabled(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
    // A routine cannot run on an inactive object; it would stop at once anyway.
    if (!owner_->activeInHierarchy()) return {};
    return Engine::Get().routines.Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { Engine::Get().routines.Stop(id); }
void Component::StopAllRoutines() { Engine::Get().routines.StopOwnedBy(*this); }

void Destroy(GameObject* object) {
    if (object && Engine::exists()) Engine::Get().lifecycle.QueueDestroy(*object);
}

GameObject& Instantiate(const Template& tmpl, Transform* parent) {
    Engine& e = Engine::Get();
    // With a parent the new root takes on its scene and active state through CreateChild; without
    // one it becomes an object of the current scene.
    GameObject& root = parent ? parent->gameObject().CreateChild(tmpl.name) : e.scene()->CreateObject(tmpl.name);
    e.lifecycle.BeginBuild();
    if (tmpl.build) tmpl.build(root);
    e.lifecycle.EndBuild();
    return root;
}

// The scene is searched first, so its objects hide advert overlay objects of the same name.
GameObject* FindObject(const std::string& name) {
    Engine& e = Engine::Get();
    if (GameObject* g = e.scene() ? e.scene()->Find(name) : nullptr) return g;
    return e.ads.overlay().Find(name);
}

GameObject& CreateObject(const std::string& name) { return Engine::Get().scene()->CreateObject(name); }

}  // namespace rr
