// The simulator's end-of-run summary: components add what they want tests to see.
#pragma once

#include <cstdint>
#include <string>

namespace rr {

class Report {
public:
    virtual ~Report() = default;
    virtual void Set(const std::string& key, int64_t value) = 0;
    virtual void Set(const std::string& key, double value) = 0;
    virtual void Set(const std::string& key, bool value) = 0;
    virtual void Set(const std::string& key, const std::string& value) = 0;
    void Set(const std::string& key, int value) { Set(key, static_cast<int64_t>(value)); }
    void Set(const std::string& key, float value) { Set(key, static_cast<double>(value)); }
    void Set(const std::string& key, const char* value) { Set(key, std::string(value)); }
};

}  // namespace rr
