// The persistent key-value store: signed 32-bit integers and strings under string keys.
// Every write survives the next launch without an explicit flush.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace rr {

class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // An absent key, or one that holds a string, reads as the default.
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    // An absent key, or one that holds an integer, reads as the empty string.
    virtual std::string GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // Runs `writes` and makes everything it wrote durable as one change: after a crash the store
    // holds either none or all of it. Batches may nest; the outermost one commits.
    virtual void Batch(const std::function<void()>& writes) = 0;

    // Every key with its value, for reports and debugging.
    using Value = std::variant<int32_t, std::string>;
    virtual std::map<std::string, Value> Entries() const = 0;
};

// The store of the running game; set by the backend before the first scene starts.
PrefStore& Prefs();

}  // namespace rr
