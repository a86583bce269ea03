/*
 * Keeps each length class as one sorted vector, so an entry is found by binary search and a change
 * shifts only its neighbours. Erase and Reposition find an entry by the box it was last indexed
 * with, so callers must pass that exact box and its class.
 */
#include "engine/physics/z_index.h"

#include <cmath>

namespace rr {
namespace {
// Entries are ordered by (minZ, slot) so an entry can be found again by binary search.
template <class Entry>
bool EntryBefore(const Entry& a, const Entry& b) {
    return a.minZ < b.minZ || (a.minZ == b.minZ && a.slot < b.slot);
}
}  // namespace

int ZIndex::ClassOf(const Aabb& box) {
    const double length = box.max.z - box.min.z;
    if (!(length <= Window(kClasses - 2))) return kClasses - 1;
    int exponent = 0;
    std::frexp(length, &exponent);  // length <= 2^exponent
    // A length of 5 is 0.625 * 2^3, so it goes in class 3, whose window is 8. The clamp puts
    // lengths under 1 in class 0 and keeps 2^22, whose exponent is 23, in class 22.
    return std::clamp(exponent, 0, kClasses - 2);
}

std::vector<ZIndex::Entry>::iterator ZIndex::Find(uint32_t slot, int zClass, const Aabb& box) {
    auto& entries = classes_[zClass];
    const Entry key{box.min.z, box.max.z, slot};
    return std::lower_bound(entries.begin(), entries.end(), key, EntryBefore<Entry>);
}

void ZIndex::Insert(uint32_t slot, int zClass, const Aabb& box) {
    classes_[zClass].insert(Find(slot, zClass, box), Entry{box.min.z, box.max.z, slot});
    nonEmpty_ |= 1u << zClass;
}

void ZIndex::Erase(uint32_t slot, int zClass, const Aabb& box) {
    auto& entries = classes_[zClass];
    entries.erase(Find(slot, zClass, box));
    if (entries.empty()) nonEmpty_ &= ~(1u << zClass);
}

void ZIndex::Reposition(uint32_t slot, int zClass, const Aabb& from, const Aabb& to) {
    auto& entries = classes_[zClass];
    const auto at = Find(slot, zClass, from);
    const Entry moved{to.min.z, to.max.z, slot};
    if (EntryBefore(*at, moved)) {
        const auto end = std::lower_bound(at + 1, entries.end(), moved, EntryBefore<Entry>);
        // Moving min z 1 to 6 among 1, 3, 5, 7 rotates to 3, 5, 1, 7, then the 1 is overwritten.
        std::rotate(at, at + 1, end);
        *(end - 1) = moved;
    } else {
        const auto begin = std::lower_bound(entries.begin(), at, moved, EntryBefore<Entry>);
        std::rotate(begin, at, at + 1);
        *begin = moved;
    }
}

}  // namespace rr
