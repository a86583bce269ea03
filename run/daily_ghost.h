// The ghost of the day's best daily run: its recording, with the chicken's poses, kept as
// ghost-YYYY-MM-DD.rec in the data folder. Only today's and yesterday's are kept; a file that
// is damaged is set aside (NAME.corrupt) with a message and the run goes on without a ghost.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"

namespace rr::DailyGhost {

struct Pose {
    double runSeconds = 0;  // game time into the run
    DVec3 position{0};
};

std::string FileName(const std::string& date);
// Keeps `recording` as the ghost of `date` and removes the ghosts of other days but yesterday.
void Save(const std::string& date, const std::string& recording);
// The poses of the ghost of `date`, in time order; empty when there is none.
std::vector<Pose> Load(const std::string& date);
// The poses of a recording's text; false when it is no whole recording of `date`.
bool ParsePoses(const std::string& text, const std::string& date, std::vector<Pose>* out);

}  // namespace rr::DailyGhost
