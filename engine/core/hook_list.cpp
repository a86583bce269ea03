#include "engine/core/hook_list.h"

#include <algorithm>

namespace rr {

void HookList::Add(Component& c, uint64_t sequence) {
    const Entry e{&c, Key(c.executionOrder(), sequence)};
    if (walkAt_ == kNotWalking) {
        Insert(e);
        return;
    }
    // Its turn is still to come in this walk: take its place now (the walk moves by index).
    // One whose turn has come, itself included, waits for the next walk.
    if (entries_[walkAt_] < e)
        entries_.insert(std::upper_bound(entries_.begin() + static_cast<std::ptrdiff_t>(walkAt_), entries_.end(), e),
                        e);
    else
        joining_.push_back(e);
}

void HookList::Insert(const Entry& e) {
    // Most components come last: the newest at the default order.
    if (entries_.empty() || entries_.back() < e)
        entries_.push_back(e);
    else
        entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), e), e);
}

void HookList::Remove(const Component& c, uint64_t sequence) {
    // Holes keep their keys, and a component that left and came back has a hole beside it.
    const Entry key{nullptr, Key(c.executionOrder(), sequence)};
    for (auto it = std::lower_bound(entries_.begin(), entries_.end(), key); it != entries_.end() && !(key < *it);
         ++it) {
        if (it->component != &c) continue;
        it->component = nullptr;
        holes_ = true;
        break;
    }
    if (!joining_.empty()) std::erase_if(joining_, [&](const Entry& e) { return e.component == &c; });
}

void HookList::Settle() {
    if (holes_) std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = false;
    for (const Entry& e : joining_) Insert(e);
    joining_.clear();
}

}  // namespace rr
