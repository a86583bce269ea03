// The daily road: one world a day, the same for every player on that local date. Its seed is
// the low 53 bits (a whole number any JSON reader keeps exactly) of the 64-bit FNV-1a hash of
// the text "roostrush daily YYYY-MM-DD". The date being played is held
// in a setting across the scenes of a daily run (its replays too) and cleared by an ordinary one.
#pragma once

#include <cstdint>
#include <string>

namespace rr::DailyRoad {

// The local date of a clock reading as YYYY-MM-DD; 9999-12-31 for any later moment.
std::string DateOf(uint64_t ticks);
uint64_t SeedOf(const std::string& date);
std::string Today();      // by the local wall clock
std::string Yesterday();  // the day before Today(); Today() on the first day of the year 1
// The date of the daily run being played; empty in an ordinary run.
std::string Playing();
void SetPlaying(const std::string& date);

}  // namespace rr::DailyRoad
