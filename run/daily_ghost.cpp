/*
 * Stores a daily run's recording as a file and turns it back into timed poses. Save writes the
 * file first, then rewrites the comma list of dates in the store while pruning old files. Load
 * reads the file and relies on ParsePoses to accept or reject it; a rejected file is set aside and
 * yields no poses.
 */
#include "run/daily_ghost.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/data_files.h"
#include "platform/engine_store.h"
#include "platform/log.h"
#include "platform/text_scan.h"
#include "run/daily_road.h"
#include "vocabulary/pref_keys.h"

namespace rr::DailyGhost {

std::string FileName(const std::string& date) { return "ghost-" + date + ".rec"; }

void Save(const std::string& date, const std::string& recording) {
    // A failed write returns before the list is touched, so the older ghosts and their entries
    // stay as they were.
    if (const std::string error = DataFiles::Replace(FileName(date), recording); !error.empty()) {
        log::Warn("the daily run's ghost was not kept: " + error);
        return;
    }
    // The store lists the days that have a ghost, so older ones can go without a folder listing.
    PrefStore& store = Prefs();
    const std::string listed = store.GetString(PrefKeys::kGhostDates);
    const std::string today = DailyRoad::Today(), yesterday = DailyRoad::Yesterday();
    std::string kept = date;
    std::string_view rest = listed, day;
    while (TextScan::NextPiece(rest, ',', &day)) {
        // The saved date already heads the new list. Skipping it avoids a duplicate and, when a
        // run ends more than a day after its date, keeps the file just written from being removed
        // below.
        if (day == date) continue;
        if (day == today || day == yesterday)
            kept.append(",").append(day);
        else
            DataFiles::Remove(FileName(std::string(day)));
    }
    store.SetString(PrefKeys::kGhostDates, kept);
}

bool ParsePoses(const std::string& text, const std::string& date, std::vector<Pose>* out) {
    std::string_view rest = text, piece;
    bool daily = false, end = false;
    out->clear();
    while (TextScan::NextPiece(rest, '\n', &piece)) {
        const std::string line(piece);  // sscanf reads up to a terminating zero
        double t = 0, x = 0, y = 0, z = 0;
        char word[16] = {};
        // Lines that don't start with a number and a word are passed over. The width 15 leaves
        // room for the terminator in the 16 bytes.
        if (std::sscanf(line.c_str(), "%lf %15s", &t, word) != 2) continue;
        const std::string event = word;
        if (event == "daily") daily = line.find(" daily " + date) != std::string::npos;
        if (event == "end") end = true;
        if (event == "pose") {
            // A pose lacking a coordinate rejects the whole text; poses read before it remain in
            // out, so callers must heed the result.
            if (std::sscanf(line.c_str(), "%lf pose %lf %lf %lf", &t, &x, &y, &z) != 4) return false;
            out->push_back({t, {x, y, z}});
        }
    }
    // GhostRunner only steps forward through the poses, so they must ascend in time; equal times
    // keep their recorded order.
    std::stable_sort(out->begin(), out->end(),
                     [](const Pose& a, const Pose& b) { return a.runSeconds < b.runSeconds; });
    return daily && end && !out->empty();
}

std::vector<Pose> Load(const std::string& date) {
    std::string text;
    std::vector<Pose> poses;
    // A file that can't be read gives no poses and no warning.
    if (!DataFiles::Read(FileName(date), &text)) return poses;
    if (ParsePoses(text, date, &poses)) return poses;
    // An empty result means the file was moved; otherwise it is the error text for the warning.
    const std::string aside = DataFiles::SetAside(FileName(date));
    log::Warn("the ghost " + DataFiles::PathOf(FileName(date)) + " is damaged: " +
              (aside.empty() ? "set aside as " + FileName(date) + ".corrupt" : "it could not be set aside: " + aside) +
              "; the run goes on without it");
    return {};
}

}  // namespace rr::DailyGhost
