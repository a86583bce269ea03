// The components that run one per-frame hook, in the order the hook runs: declared execution
// order first, then the order they were registered. Only components that are switched on and
// started are in it. One that joins during a walk is walked in it when its turn is still to
// come, else from the next walk on; removed ones are left as holes until the walk ends, so a
// walk never skips or repeats one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "../engine_only.h"
#include "platform/engine_object.h"

namespace rr {

class HookList {
public:
    void Add(Component& c, uint64_t sequence);
    void Remove(const Component& c, uint64_t sequence);  // its hole closes after the next walk
    // Removes every component for which `gone` holds, in one pass.
    template <class Gone>
    void RemoveIf(Gone gone) {
        for (Entry& e : entries_) {
            if (!e.component || !gone(*e.component)) continue;
            e.component = nullptr;
            holes_ = true;
        }
        std::erase_if(joining_, [&](const Entry& e) { return gone(*e.component); });
        if (walkAt_ == kNotWalking) Settle();
    }

    // Calls `call` on every component for which `wanted` holds; `call` returns false when the
    // component turned out not to have the hook, and then it leaves the list.
    template <class Wanted, class Call>
    void Walk(Wanted wanted, Call call) {
        if (entries_.size() >= kFetchAheadFrom)
            WalkEntries<true>(wanted, call);
        else
            WalkEntries<false>(wanted, call);
        walkAt_ = kNotWalking;
        Settle();
    }

private:
    static constexpr size_t kNotWalking = SIZE_MAX;
    // The walk order in one number, so an entry is two words: the execution order (orders
    // beyond +-2^23 run as the nearest within), then the sequence (below 2^40).
    struct Entry {
        Component* component;
        uint64_t key;
        bool operator<(const Entry& o) const { return key < o.key; }
    };
    static uint64_t Key(int order, uint64_t sequence) {
        constexpr int kBias = 1 << 23;
        const auto biased = static_cast<uint64_t>(std::clamp(order, -kBias, kBias - 1) + kBias);
        return biased << 40 | (sequence & ((uint64_t{1} << 40) - 1));
    }
    // Lists this long outgrow the caches: the walk asks for the components a few steps ahead,
    // and for the objects of those nearer, which `wanted` reads.
    static constexpr size_t kFetchAheadFrom = 16384;
    static constexpr size_t kComponentsAhead = 16;
    static constexpr size_t kObjectsAhead = 8;
    // Kept inline, so the hooks the walk is given inline into its loop.
    template <bool kFetchAhead, class Wanted, class Call>
    [[gnu::always_inline]] void WalkEntries(Wanted wanted, Call call) {
        for (walkAt_ = 0; walkAt_ < entries_.size(); ++walkAt_) {
            if constexpr (kFetchAhead) {
                if (walkAt_ + kComponentsAhead < entries_.size())
                    __builtin_prefetch(entries_[walkAt_ + kComponentsAhead].component);
                if (walkAt_ + kObjectsAhead < entries_.size())
                    if (Component* a = entries_[walkAt_ + kObjectsAhead].component)
                        __builtin_prefetch(&a->gameObject());
            }
            Component* c = entries_[walkAt_].component;
            if (!c || !wanted(*c) || call(*c)) continue;
            entries_[walkAt_].component = nullptr;
            holes_ = true;
        }
    }
    void Insert(const Entry& e);  // holes keep their place, so the order still holds
    void Settle();                // closes the holes and adds what joined during a walk

    std::vector<Entry> entries_;
    std::vector<Entry> joining_;  // joined during a walk behind its position
    size_t walkAt_ = kNotWalking;
    bool holes_ = false;
};

}  // namespace rr
