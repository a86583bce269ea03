// The in-memory PrefStore: one map from key to an integer or a string.
#include "engine/store/memory_store.h"

namespace rr {

// True for a key of either kind, so a key can exist here while GetInt gives its default.
bool MemoryStore::HasKey(const std::string& key) const { return values_.contains(key); }

// A missing key and a key that holds a string both give `defaultValue`; nothing is converted.
int32_t MemoryStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value ? *value : defaultValue;
}

// Assigning replaces the old value whatever its kind: after SetInt on a key that held a string,
// GetString on it returns an empty string.
void MemoryStore::SetInt(const std::string& key, int32_t value) { values_[key] = value; }

std::string MemoryStore::GetString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

void MemoryStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

void MemoryStore::Batch(const std::function<void()>& writes) { writes(); }

std::map<std::string, PrefStore::Value> MemoryStore::Entries() const { return values_; }

}  // namespace rr
