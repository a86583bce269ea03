// The components that have one per-frame hook, in the order the hook runs: declared execution
// order first, then the order they were registered. Components added during a walk join after
// it; removed ones are left as holes until the walk ends, so a walk never skips or repeats one.
#pragma once

#include <cstdint>
#include <vector>

#include "../engine_only.h"
#include "platform/engine_object.h"

namespace rr {

class HookList {
public:
    void Add(Component& c, uint64_t sequence);
    void Remove(const Component& c, uint64_t sequence);  // its hole closes after the next walk

    // Calls `call` on every component for which `wanted` holds; `call` returns false when the
    // component turned out not to have the hook, and then it leaves the list.
    template <class Wanted, class Call>
    void Walk(Wanted wanted, Call call) {
        walking_ = true;
        for (size_t i = 0; i < entries_.size(); ++i) {
            Component* c = entries_[i].component;
            if (!c || !wanted(*c) || call(*c)) continue;
            entries_[i].component = nullptr;
            holes_ = true;
        }
        walking_ = false;
        Settle();
    }

private:
    struct Entry {
        Component* component;
        int order;
        uint64_t sequence;
        bool operator<(const Entry& o) const { return order != o.order ? order < o.order : sequence < o.sequence; }
    };
    void Insert(const Entry& e);  // holes keep their place, so the order still holds
    void Settle();                // closes the holes and adds what joined during a walk

    std::vector<Entry> entries_;
    std::vector<Entry> joining_;
    bool walking_ = false;
    bool holes_ = false;
};

}  // namespace rr
