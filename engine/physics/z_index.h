// The collision world's broadphase: entries sorted by min z, split by their length in z into
// power-of-two classes. A query for [z0, z1] only needs entries of class c whose min z is in
// [z0 - 2^c, z1], so it costs O(classes * log n + k) however long or short the boxes are, and
// repositioning an entry a little only shifts it a few places in its sorted array.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "../engine_only.h"
#include "engine/physics/aabb.h"

namespace rr {

class ZIndex {
public:
    static constexpr int kClasses = 24;  // the last class holds every box longer than 2^22

    // The class a box belongs in: the smallest c with a length in z of at most 2^c.
    static int ClassOf(const Aabb& box);

    // `slot` names the entry; `box` is where it is indexed now.
    void Insert(uint32_t slot, int zClass, const Aabb& box);
    void Erase(uint32_t slot, int zClass, const Aabb& box);
    // Within one class: moves the entry from `from` to `to`, which costs only the ranks it passes.
    void Reposition(uint32_t slot, int zClass, const Aabb& from, const Aabb& to);

    // Calls visit(slot) for every entry whose z extent overlaps [z0, z1].
    template <class Visit>
    void ForEach(double z0, double z1, Visit&& visit) const {
        for (uint32_t bits = nonEmpty_; bits != 0; bits &= bits - 1) {
            const int zClass = std::countr_zero(bits);
            const auto& entries = classes_[zClass];
            auto it = entries.begin();
            if (zClass != kClasses - 1) {
                it = std::lower_bound(entries.begin(), entries.end(), z0 - Window(zClass),
                                      [](const Entry& e, double z) { return e.minZ < z; });
            }
            for (; it != entries.end() && it->minZ <= z1; ++it) {
                if (it->maxZ >= z0) visit(it->slot);
            }
        }
    }

private:
    struct Entry {
        double minZ;
        double maxZ;
        uint32_t slot;
    };

    // 2^c, the longest box of class c: a shift, exact for every class.
    static double Window(int zClass) { return static_cast<double>(uint32_t{1} << zClass); }
    std::vector<Entry>::iterator Find(uint32_t slot, int zClass, const Aabb& box);

    std::array<std::vector<Entry>, kClasses> classes_;
    uint32_t nonEmpty_ = 0;  // bit c set when classes_[c] has entries
};

}  // namespace rr
