// A PrefStore that only keeps its values in memory: for tests, and the base that FileStore
// adds persistence to.
#pragma once

#include <map>
#include <string>

#include "../engine_only.h"
#include "platform/engine_store.h"

namespace rr {

class MemoryStore : public PrefStore {
public:
    bool HasKey(const std::string& key) const override;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    void SetInt(const std::string& key, int32_t value) override;
    std::string GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    // Nothing to make durable: just runs the writes.
    void Batch(const std::function<void()>& writes) override;
    std::map<std::string, Value> Entries() const override;

private:
    std::map<std::string, Value> values_;
};

}  // namespace rr
