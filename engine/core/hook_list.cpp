#include "engine/core/hook_list.h"

#include <algorithm>

namespace rr {

void HookList::Add(Component& c, uint64_t sequence) {
    const Entry e{&c, c.executionOrder(), sequence};
    if (walking_)
        joining_.push_back(e);
    else
        Insert(e);
}

void HookList::Insert(const Entry& e) {
    // Most components come last: the newest at the default order.
    if (entries_.empty() || entries_.back() < e)
        entries_.push_back(e);
    else
        entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), e), e);
}

void HookList::Remove(const Component& c, uint64_t sequence) {
    const Entry key{nullptr, c.executionOrder(), sequence};
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key);
    if (it != entries_.end() && it->component == &c) {
        it->component = nullptr;
        holes_ = true;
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
