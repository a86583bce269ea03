/*
 * Gathers the state of a session into one JSON object and returns it as text. SessionSummary
 * writes the engine's own values first, then hands a JsonReport to the components of the scene's
 * objects, which add theirs to the same object. A component that reports a key already present
 * replaces its value.
 */
#include "engine/backends/headless/summary.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "platform/engine_report.h"

namespace rr {

namespace {
class JsonReport : public Report {
public:
    explicit JsonReport(nlohmann::json& j) : j_(j) {}
    using Report::Set;
    void Set(const std::string& key, int64_t value) override { j_[key] = value; }
    void Set(const std::string& key, double value) override { j_[key] = value; }
    void Set(const std::string& key, bool value) override { j_[key] = value; }
    void Set(const std::string& key, const std::string& value) override { j_[key] = value; }

private:
    nlohmann::json& j_;
};
}  // namespace

std::string SessionSummary(Engine& engine, long long frames) {
    nlohmann::json j;
    j["frames"] = frames;
    j["game_time"] = engine.time.time;
    j["scene"] = engine.scene()->name();
    nlohmann::json store = nlohmann::json::object();
    for (auto& [key, value] : engine.store.Entries()) {
        if (auto* i = std::get_if<int32_t>(&value))
            store[key] = *i;
        else
            store[key] = std::get<std::string>(value);
    }
    j["store"] = store;
    j["ads_shown"] = engine.ads.shownCount();
    j["opened"] = engine.openedAddresses;
    JsonReport report(j);
    engine.scene()->ForEachObject([&](GameObject& o) {
        for (auto& c : o.components()) c->Report(report);
    });
    // Invalid UTF-8, which a stored string may hold, is written as the replacement character; the
    // default handler would throw instead.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace rr
