// Any bytes as the store's file: the reader never crashes, and what it keeps comes back whole
// when written out the way a save writes it. Any string it keeps reads as a number or as none,
// and a strict whole number as the same number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/store/prefs_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using rr::PrefsReader;
    const PrefsReader::Result read = PrefsReader::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.isObject) return 0;

    std::map<std::string, rr::PrefStore::Value> kept;
    for (const auto& [key, value] : read.entries) {
        kept[key] = value;
        if (const std::string* text = std::get_if<std::string>(&value)) {
            bool clamped = false, strictlyClamped = false;
            const std::optional<int32_t> near = PrefsReader::NearNumber(*text, &clamped);
            const std::optional<int32_t> whole = PrefsReader::WholeNumber(*text, &strictlyClamped);
            if (whole && near != whole) std::abort();
        }
    }
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : kept) {
        std::visit([&json, &entry](const auto& v) { json[entry.first] = v; }, entry.second);
    }
    const PrefsReader::Result again = PrefsReader::Read(json.dump(2) + "\n");
    std::map<std::string, rr::PrefStore::Value> reread(again.entries.begin(), again.entries.end());
    if (again.Lossy() || reread != kept) std::abort();
    return 0;
}
