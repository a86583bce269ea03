// Scene objects, their transforms and components.
//
// An object has a name, a tag, a layer, an active flag and a transform with ordered children.
// Components carry the behaviour; the engine calls their hooks in this order: enable (whenever
// the component becomes active and enabled), start (once, in the first frame after that),
// update and late update (every frame while active and enabled), disable, and the contact hooks.
// Destruction is deferred to the end of the frame. References to things that may die are
// `Ref`s, which read as null once their object is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math.h"
#include "platform/routine.h"

namespace rr {

class Component;
class GameObject;
class Scene;
class Report;

// A weak reference: null once the object (or the object a component sits on) is destroyed.
//
// References between components follow one rule:
// - `Ref<T>` for anything that can be destroyed while its scene runs: blocks, pickups, cars, the
//   cook, adverts, whatever a template copies or Destroy removes. Test it where it is used.
// - A plain pointer only for a part of the same rig that lives as long as the component holding
//   it: a child found at start, an object the rig builds alongside it.
// - A reference the scene sets is either required or optional, never both. A required one
//   (commented `scene`) is set by every rig, checked by the rig test, and used without a null
//   test; an optional one (commented `scene, optional`) is tested for null everywhere it is used.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);  // defined below, once GameObject is complete
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

enum class Space { Self, World };

class Transform {
public:
    GameObject& gameObject() const { return *owner_; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;            // null when out of range
    Transform* Find(const std::string& name) const;  // direct child by name
    int GetSiblingIndex() const;
    // Keeps the world transform when `worldPositionStays`, as a re-parent in the editor would.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    // Local space.
    const DVec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const DVec3& p);
    const DQuat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const DQuat& q);
    Vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const Vec3& degrees);
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);

    // World space.
    DVec3 position() const;
    void SetPosition(const DVec3& world);
    const DQuat& rotation() const;
    void SetRotation(const DQuat& world);
    Vec3 eulerAngles() const;
    const glm::dmat4& localToWorld() const;
    const glm::dmat4& worldToLocal() const;
    DVec3 TransformPoint(const DVec3& local) const;
    DVec3 TransformDirection(const DVec3& local) const;  // rotation only

    // Moves along the object's own axes (Space::Self) or the world axes.
    void Translate(const DVec3& delta, Space space = Space::Self);
    // Turns by Euler angles in degrees about the object's own axes or the world axes.
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);

    // Raised whenever the world transform may have changed; lets caches (colliders) refresh.
    uint32_t worldVersion() const { return worldVersion_; }

private:
    friend class GameObject;
    explicit Transform(GameObject* owner) : owner_(owner) {}
    void MarkWorldDirty();
    void TranslateThroughTurns(const DVec3& delta, Space space);
    // Turns a move along this object's axes by a world distance into one in its local space.
    const glm::dmat3& ownAxesToLocal() const;

    // What only world queries read, kept apart (and made on the first of them) so that objects
    // that only move locally stay small and close together.
    struct WorldCache {
        glm::dmat4 world{1.0};
        glm::dmat4 inverse{1.0};
        glm::dmat3 ownAxesToLocal{1.0};  // kept with the inverse
        bool ownAxesToLocalIsIdentity = true;
        DQuat rotation{1.0, 0.0, 0.0, 0.0};
    };
    WorldCache& cache() const {
        if (!cache_) cache_ = std::make_unique<WorldCache>();
        return *cache_;
    }

    // A local move without a turn reads only these: first, together (with the object's flags
    // before them, one cache line).
    GameObject* owner_;
    Transform* parent_ = nullptr;
    DVec3 localPosition_{0.0};
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable bool rotationDirty_ = true;
    bool localRotationIsIdentity_ = true;
    uint32_t worldVersion_ = 0;
    DQuat localRotation_{1.0, 0.0, 0.0, 0.0};
    Vec3 localScale_{1.0f};
    std::vector<Transform*> children_;
    mutable std::unique_ptr<WorldCache> cache_;
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;
    // From pools by size, so a scene's components lie in the order they were made.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes);

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component; its first step runs before this returns. On an
    // inactive object nothing runs: the routine would stop at once anyway.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // What this component adds to the simulator's end-of-run summary.
    virtual void Report(rr::Report&) const {}

    // Lower orders update first; equal ones in the order they were made.
    int executionOrder() const { return executionOrder_; }

protected:
    // For update order that matters: call from the constructor, before the component is added.
    void SetExecutionOrder(int order) { executionOrder_ = order; }

    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine walks only components that have these two: the base ones note that there is
    // none, and the component leaves that walk.
    virtual void Update();
    // After every component's update: for what must follow where others moved (cameras).
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The character controller on this object touched `other` during its move.
    virtual void OnControllerColliderHit(GameObject& /*other*/) {}
    // A trigger volume and a character controller began to overlap; called on both objects.
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    // The game's window gained or lost the player's focus.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // The debug view is on: draw debug shapes with rr::Gizmos.
    virtual void OnDrawGizmos() {}

private:
    friend class GameObject;
    friend class ComponentHooks;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    bool unloading_ = false;  // its scene is being unloaded: the engine drops it from its lists at once
    int executionOrder_ = 0;
    uint64_t sequence_ = 0;  // when it was registered
};

// Aligned to a cache line, so that what an update and a local move read shares one.
class alignas(64) GameObject {
public:
    explicit GameObject(std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();
    // From a pool, so a scene's objects lie in the order they were made.
    static void* operator new(std::size_t bytes, std::align_val_t alignment);
    static void operator delete(void* block, std::size_t bytes, std::align_val_t alignment);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyed() const { return pendingDestroy_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Makes a child object; `name` as the scene shows it.
    GameObject& CreateChild(const std::string& name);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(alignof(T) <= 16, "components are allocated 16-byte aligned");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // The first component of kind T on this object.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The first component of kind T on this object or below it, depth first, also inactive ones.
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children_)
            if (auto* t = child->gameObject().GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // The first component of kind T on this object or one of its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The object reached by a path of child indices, e.g. {1, 0, 1}; null when one is missing.
    GameObject* ChildAt(std::initializer_list<int> path);
    // Depth-first search below this object (itself excluded) for an object of that name.
    GameObject* FindInChildren(const std::string& name);

    // Expires when the object is destroyed; what Refs watch.
    std::weak_ptr<void> life() const { return life_; }
    Scene* scene() const { return scene_; }

private:
    friend class Transform;
    friend class Scene;
    friend class ObjectLifecycle;
    friend class PhysicsBinding;
    void Attach(std::unique_ptr<Component> c);
    // Moves this object's ownership under `newParent` (a scene root when null).
    void Reparent(GameObject* newParent);
    // Takes this object out of its parent's (or its scene's) list and hands over its ownership.
    std::unique_ptr<GameObject> DetachFromOwner();
    // Recomputes activeInHierarchy below this object and calls the hooks for what changed.
    void RefreshActive(bool wasActive);
    void SetActiveInHierarchy(bool active);

    // What every frame's update and local move read comes first.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool hasColliders_ = false;
    int layer_ = 0;
    Transform transform_{this};
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> ownedChildren_;
    Scene* scene_ = nullptr;
    int routineCount_ = 0;
    std::shared_ptr<void> life_;
};

inline Transform& Component::transform() const { return owner_->transform(); }

template <class T>
Ref<T>::Ref(T* target) : ptr_(target) {
    if (!target) return;
    if constexpr (std::is_base_of_v<GameObject, T>)
        life_ = target->life();
    else
        life_ = target->gameObject().life();
}

// Destroys the object and everything below it at the end of this frame.
void Destroy(GameObject* object);
inline void Destroy(GameObject& object) { Destroy(&object); }

// A template makes a fresh object tree; copying it runs it under `parent` (a root when null).
// Enable hooks of the copy run when the builder has finished, so it can set fields first.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};
GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);

// The first active object of the current scene with that name, or null.
GameObject* FindObject(const std::string& name);
// A new root object in the current scene.
GameObject& CreateObject(const std::string& name);

}  // namespace rr
