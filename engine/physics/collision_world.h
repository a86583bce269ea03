// The game's collision world: axis-aligned solid and trigger boxes on 32 layers, raycasts and a
// swept box character controller. Pure geometry in double precision, so a run that carries the
// chicken hundreds of thousands of units along +z keeps the 0.02-unit rays exact. The boxes are
// kept in a z-sorted broadphase (ZIndex) that every query walks; the controller's sweep is a
// ControllerMove built on the queries below.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "../engine_only.h"
#include "engine/base/slot_pool.h"
#include "engine/physics/aabb.h"
#include "engine/physics/collider_id.h"
#include "engine/physics/controller_shape.h"
#include "engine/physics/move_result.h"
#include "engine/physics/ray_hit.h"
#include "engine/physics/z_index.h"

namespace rr {

class CollisionWorld {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // layer is 0..31 (out of range is clamped and logged). A box with min > max on an axis is
    // reordered; a non-finite box is kept but never collides.
    ColliderId Add(const Aabb& box, int layer, bool isTrigger, uint64_t userData);
    // Stale ids are ignored by all three.
    void Move(ColliderId id, const Aabb& box);
    void SetEnabled(ColliderId id, bool enabled);
    void Remove(ColliderId id);

    bool IsAlive(ColliderId id) const;
    Aabb Box(ColliderId id) const;           // empty box for a stale id
    uint64_t UserData(ColliderId id) const;  // 0 for a stale id

    // Nearest enabled solid on a layer in layerMask within maxDistance; triggers are ignored. A ray
    // starting inside (or on) a solid hits it at distance 0.
    bool Raycast(glm::dvec3 origin, glm::dvec3 unitDirection, double maxDistance, uint32_t layerMask,
                 RayHit* hit = nullptr) const;
    // Rays of one direction and length at once: nearest[i] is the distance Raycast finds from
    // origins[i] (0 from inside a solid), infinity where it finds nothing.
    void RaycastEach(std::span<const glm::dvec3> origins, glm::dvec3 unitDirection, double maxDistance,
                     uint32_t layerMask, std::span<double> nearest) const;

    // Sweeps the controller box from position by motion: never passes through a solid, stops skin
    // short of it, slides along it, climbs ledges up to shape.stepHeight and pushes out of a solid
    // it starts inside. Only solids in solidMask block; triggers in triggerMask are reported.
    MoveResult MoveController(const ControllerShape& shape, glm::dvec3 position, glm::dvec3 motion, uint32_t solidMask,
                              uint32_t triggerMask = kAllLayers) const;
    // Same, reusing out's vectors: no allocation once they have grown to the usual sizes.
    void MoveController(const ControllerShape& shape, glm::dvec3 position, glm::dvec3 motion, uint32_t solidMask,
                        uint32_t triggerMask, MoveResult& out) const;

private:
    friend class ControllerMove;

    struct Slot {
        Aabb box;
        uint64_t userData = 0;
        uint32_t layerBit = 1;
        uint8_t zClass = 0;
        bool trigger = false;
        bool enabled = true;
        bool finite = true;
        bool indexed = false;
    };
    // Earliest blocking solid along a controller sweep.
    struct Contact {
        double t;  // fraction of the motion to make, ending skin short of the solid, in [0, 1)
        int axis;  // axis of the face normal
        uint32_t slot;
    };
    // The shortest way out of the solids a controller box stands inside.
    struct Exit {
        double distance;
        int axis;
        double sign;  // +1 out through the max face, -1 through the min face
        uint32_t slot;
    };

    ZIndex& IndexOf(const Slot& slot) { return slot.trigger ? triggers_ : solids_; }
    void SyncIndexed(uint32_t index);
    void Insert(uint32_t index);
    void Erase(uint32_t index);

    // The queries a controller move is made of; `half` is the controller box's half extents.
    bool FirstContact(const glm::dvec3& center, const glm::dvec3& motion, const glm::dvec3& half, double skin,
                      uint32_t solidMask, Contact& contact) const;
    bool ShallowestExit(const glm::dvec3& center, const glm::dvec3& half, uint32_t solidMask, Exit& exit) const;
    void CollectTriggers(const glm::dvec3& from, const glm::dvec3& to, const glm::dvec3& half, uint32_t triggerMask,
                         std::vector<ColliderId>& triggers) const;

    SlotPool<Slot, ColliderId> slots_;
    ZIndex solids_;
    ZIndex triggers_;
};

}  // namespace rr
