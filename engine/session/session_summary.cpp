/*
 * Builds the summary of a session as one JSON object. SessionSummary fills it from the kFields
 * table, then from `more`, then from the components of the scene's objects. The last two write
 * through a JsonReport into that same object, so a later value replaces an earlier one under the
 * same key.
 */
#include "engine/session/session_summary.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "platform/engine_report.h"

namespace rr {

namespace {
// The overrides would hide the other Set overloads of Report, hence the using declaration.
class JsonReport : public Report {
public:
    explicit JsonReport(nlohmann::json& j) : j_(j) {}
    using Report::Set;
    void Set(const std::string& key, int64_t value) override { j_[key] = value; }
    void Set(const std::string& key, double value) override { j_[key] = value; }
    void Set(const std::string& key, bool value) override { j_[key] = value; }
    void Set(const std::string& key, const std::string& value) override { j_[key] = value; }

private:
    // Refers to the caller's JSON, which has to outlive the report.
    nlohmann::json& j_;
};

nlohmann::json StoredEntries(Engine& engine) {
    // Starts as an object, so an empty store prints as {} and not as null.
    nlohmann::json store = nlohmann::json::object();
    for (auto& [key, value] : engine.store.Entries()) {
        if (auto* i = std::get_if<int32_t>(&value))
            store[key] = *i;
        else
            store[key] = std::get<std::string>(value);
    }
    return store;
}

// Every object in the scene, active or not: a soak watches it for growth.
int64_t SceneObjects(Engine& engine) {
    int64_t objects = 0;
    engine.scene()->ForEachObject([&](GameObject&) { ++objects; });
    return objects;
}

// The session's own fields; the scene's components add theirs through Report.
struct Field {
    const char* key;
    nlohmann::json (*value)(Engine& engine, long long frames);
};
// Lambdas without captures convert to the plain function pointers of Field, so each gets the
// engine and the frame count passed in, needed or not.
const Field kFields[] = {
    {"frames", [](Engine&, long long frames) -> nlohmann::json { return frames; }},
    {"game_time", [](Engine& engine, long long) -> nlohmann::json { return engine.time.time; }},
    {"scene", [](Engine& engine, long long) -> nlohmann::json { return engine.scene()->name(); }},
    {"store", [](Engine& engine, long long) { return StoredEntries(engine); }},
    {"ads_shown", [](Engine& engine, long long) -> nlohmann::json { return engine.ads.shownCount(); }},
    {"objects", [](Engine& engine, long long) -> nlohmann::json { return SceneObjects(engine); }},
    {"opened", [](Engine& engine, long long) -> nlohmann::json { return engine.openedAddresses; }},
};

}  // namespace

std::string SessionSummary(Engine& engine, long long frames, const std::function<void(Report&)>& more) {
    nlohmann::json j;
    for (const Field& field : kFields) j[field.key] = field.value(engine, frames);
    JsonReport report(j);
    if (more) more(report);
    engine.scene()->ForEachObject([&](GameObject& o) {
        for (auto& c : o.components()) c->Report(report);
    });
    // An indent of -1 keeps the output on one line, and invalid UTF-8 in a stored string or a name
    // is replaced instead of making dump throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace rr
