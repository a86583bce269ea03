/*
 * Maps names to functions that make sounds, and runs them anew on each ForEach because no result
 * is kept.
 */
#include "platform/assets/sound_library.h"

namespace rr::SoundLibrary {

namespace {
std::map<std::string, std::function<SoundData()>>& Table() {
    static std::map<std::string, std::function<SoundData()>> table;
    return table;
}
}  // namespace

void Register(const std::string& name, std::function<SoundData()> make) { Table()[name] = std::move(make); }

// Visits in name order; each sound lasts only for its visit call.
void ForEach(const std::function<void(const std::string&, const SoundData&)>& visit) {
    for (auto& [name, make] : Table()) visit(name, make());
}

bool Has(const std::string& name) { return Table().count(name) > 0; }

}  // namespace rr::SoundLibrary
