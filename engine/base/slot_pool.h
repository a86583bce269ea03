// Values kept in reusable slots and named by handles that carry a generation, so a handle kept
// after its value was removed reads as stale instead of naming whatever reuses the slot.
// Handle is any {uint32_t index; uint32_t generation;} aggregate; generation 0 is never handed out.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "../engine_only.h"

namespace rr {

template <class T, class Handle>
class SlotPool {
public:
    // Stores the value in a free slot (or a new one) and returns its handle.
    Handle Add(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.value = std::move(value);
        slot.live = true;
        return {index, slot.generation};
    }

    T* Find(Handle handle) { return const_cast<T*>(std::as_const(*this).Find(handle)); }
    const T* Find(Handle handle) const {
        if (handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.live && slot.generation == handle.generation ? &slot.value : nullptr;
    }

    // Frees the slot; false for a stale handle. The value stays readable through At() until the
    // slot is reused, so an index structure can still find the entry it has to drop.
    bool Remove(Handle handle) {
        if (!Find(handle)) return false;
        Slot& slot = slots_[handle.index];
        slot.live = false;
        if (++slot.generation == 0) slot.generation = 1;
        free_.push_back(handle.index);
        return true;
    }

    // By index, for structures that keep slot indices (a broadphase, a draw queue).
    uint32_t Size() const { return static_cast<uint32_t>(slots_.size()); }
    bool LiveAt(uint32_t index) const { return index < slots_.size() && slots_[index].live; }
    T& At(uint32_t index) { return slots_[index].value; }
    const T& At(uint32_t index) const { return slots_[index].value; }
    Handle HandleAt(uint32_t index) const { return {index, slots_[index].generation}; }

    template <class F>
    void ForEachLive(F&& visit) {
        for (Slot& slot : slots_) {
            if (slot.live) visit(slot.value);
        }
    }

private:
    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace rr
