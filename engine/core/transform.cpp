// Transforms keep local position, rotation and scale in double precision and cache the world
// matrix; a change marks the subtree stale so colliders and renderers refresh.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/engine.h"
#include "platform/engine_object.h"
#include "platform/portable_math.h"

namespace rr {

namespace {
// Euler angles turn about z, then x, then y (roll, then pitch, then heading), so a lean stays
// about the object's own forward axis whatever its heading. Read back, heading and roll cover
// the whole turn and the pitch stays within a quarter turn either way.
DQuat FromEulerDegrees(const Vec3& deg) {
    const glm::dvec3 r = glm::radians(glm::dvec3(deg));
    return PortableMath::AngleAxis(r.y, glm::dvec3(0, 1, 0)) * PortableMath::AngleAxis(r.x, glm::dvec3(1, 0, 0)) *
           PortableMath::AngleAxis(r.z, glm::dvec3(0, 0, 1));
}
Vec3 ToEulerDegrees(const DQuat& q) {
    const glm::dmat3 m = glm::mat3_cast(q);  // m[column][row]
    const double sinPitch = std::clamp(-m[2][1], -1.0, 1.0);
    glm::dvec3 e{PortableMath::Asin(sinPitch), 0, 0};
    if (std::abs(sinPitch) < 1 - 1e-12) {
        e.y = PortableMath::Atan2(m[2][0], m[2][2]);
        e.z = PortableMath::Atan2(m[0][1], m[1][1]);
    } else {
        e.y = PortableMath::Atan2(-m[0][2], m[0][0]);  // straight up or down: the roll is folded into the heading
    }
    e = glm::degrees(e);
    for (int i = 0; i < 3; ++i) {
        if (e[i] < 0) e[i] += 360.0;
        if (e[i] >= 360.0) e[i] -= 360.0;
    }
    return Vec3(e);
}
// a * b for matrices whose last row is (0, 0, 0, 1), summed in the order a full product sums.
glm::dmat4 AffineProduct(const glm::dmat4& a, const glm::dmat4& b) {
    glm::dmat4 m;
    for (int c = 0; c < 4; ++c) m[c] = a[0] * b[c][0] + a[1] * b[c][1] + a[2] * b[c][2];
    m[3] += a[3];
    return m;
}
// The world scale along the object's own axes, as far as a product of local scales tells it.
Vec3 ChainScale(const Transform* t) {
    Vec3 s(1.0f);
    for (; t; t = t->parent()) s *= t->localScale();
    return s;
}
}  // namespace

DVec3 MoveTowards(const DVec3& current, const DVec3& target, double maxDistance) {
    const DVec3 d = target - current;
    const double len = glm::length(d);
    if (len <= maxDistance || len == 0.0) return target;
    return current + d / len * maxDistance;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Out of line: a call from a move is then its last step and the move needs no stack frame.
[[gnu::noinline]] void Transform::MarkWorldDirty() {
    // A cache is only filled after its parent's, so below a node with nothing cached nothing is.
    if (worldDirty_ && rotationDirty_) return;
    worldDirty_ = true;
    inverseDirty_ = true;
    rotationDirty_ = true;
    ++worldVersion_;
    if (owner_->hasColliders_ && Engine::exists()) Engine::Get().physics.TransformChanged(*owner_);
    for (Transform* c : children_) c->MarkWorldDirty();
}

const glm::dmat4& Transform::localToWorld() const {
    WorldCache& c = cache();
    if (worldDirty_) {
        // Rotation and scale, then the position: a rigid transform needs no general products.
        const glm::dmat3 r = glm::mat3_cast(localRotation_);
        glm::dmat4 local(1.0);
        for (int c = 0; c < 3; ++c) local[c] = glm::dvec4(r[c] * static_cast<double>(localScale_[c]), 0.0);
        local[3] = glm::dvec4(localPosition_, 1.0);
        c.world = parent_ ? AffineProduct(parent_->localToWorld(), local) : local;
        worldDirty_ = false;
    }
    return c.world;
}

const glm::dmat4& Transform::worldToLocal() const {
    WorldCache& c = cache();
    if (inverseDirty_) {
        c.inverse = glm::inverse(localToWorld());
        c.ownAxesToLocal = glm::dmat3(c.inverse) * glm::mat3_cast(rotation());
        c.ownAxesToLocalIsIdentity = c.ownAxesToLocal == glm::dmat3(1.0);
        inverseDirty_ = false;
    }
    return c.inverse;
}

const glm::dmat3& Transform::ownAxesToLocal() const {
    worldToLocal();
    return cache_->ownAxesToLocal;
}

void Transform::SetLocalPosition(const DVec3& p) {
    localPosition_ = p;
    MarkWorldDirty();
}
void Transform::SetLocalRotation(const DQuat& q) {
    localRotation_ = glm::normalize(q);
    localRotationIsIdentity_ = localRotation_ == DQuat(1.0, 0.0, 0.0, 0.0);
    MarkWorldDirty();
}
Vec3 Transform::localEulerAngles() const { return ToEulerDegrees(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(FromEulerDegrees(degrees)); }
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkWorldDirty();
}

DVec3 Transform::position() const { return DVec3(localToWorld()[3]); }

void Transform::SetPosition(const DVec3& world) {
    SetLocalPosition(parent_ ? DVec3(parent_->worldToLocal() * glm::dvec4(world, 1.0)) : world);
}

const DQuat& Transform::rotation() const {
    WorldCache& c = cache();
    if (rotationDirty_) {
        c.rotation = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        rotationDirty_ = false;
    }
    return c.rotation;
}
void Transform::SetRotation(const DQuat& world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}
Vec3 Transform::eulerAngles() const { return ToEulerDegrees(rotation()); }

DVec3 Transform::TransformPoint(const DVec3& local) const { return DVec3(localToWorld() * glm::dvec4(local, 1.0)); }
DVec3 Transform::TransformDirection(const DVec3& local) const { return rotation() * local; }

void Transform::Translate(const DVec3& delta, Space space) {
    // Identity turns are common (most movers and their parents): they leave the numbers as they
    // are, so this move skips their products and calls nothing.
    if (space == Space::Self && localRotationIsIdentity_ &&
        (!parent_ || (!parent_->inverseDirty_ && parent_->cache_->ownAxesToLocalIsIdentity))) {
        localPosition_ += delta;
        if (!(worldDirty_ && rotationDirty_)) MarkWorldDirty();
        return;
    }
    TranslateThroughTurns(delta, space);
}

// Kept out of line, so the common move above needs no stack frame.
[[gnu::noinline]] void Transform::TranslateThroughTurns(const DVec3& delta, Space space) {
    // Along its own axes by the world distance: a scaled parent does not stretch the move. The
    // move is made in local space, so nothing needs this object's world matrix.
    if (space == Space::World) {
        SetLocalPosition(localPosition_ + (parent_ ? DVec3(glm::dmat3(parent_->worldToLocal()) * delta) : delta));
        return;
    }
    DVec3 along = localRotationIsIdentity_ ? delta : localRotation_ * delta;
    if (parent_) {
        if (parent_->inverseDirty_) parent_->worldToLocal();
        if (!parent_->cache_->ownAxesToLocalIsIdentity) along = parent_->cache_->ownAxesToLocal * along;
    }
    SetLocalPosition(localPosition_ + along);
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    const DQuat turn = FromEulerDegrees(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    const DVec3 worldPos = position();
    const DQuat worldRot = rotation();
    const Vec3 worldScale = ChainScale(this);
    const bool wasActive = owner_->activeInHierarchy();
    owner_->Reparent(newParent ? &newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        const Vec3 parentScale = ChainScale(newParent);
        Vec3 local = localScale_;
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] != 0) local[i] = worldScale[i] / parentScale[i];
        SetLocalScale(local);
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    MarkWorldDirty();
    owner_->RefreshActive(wasActive);
}

}  // namespace rr
