/*
 * Turns clock ticks into a calendar date, and that date into the day's seed. The date string is
 * the shared key: it is hashed here, held in a setting while the run is played, and names the
 * ghost file.
 */
#include "run/daily_road.h"

#include <cstdio>

#include "platform/engine_clock.h"
#include "platform/engine_settings.h"
#include "platform/run_recording.h"

namespace rr::DailyRoad {

namespace {
constexpr uint64_t kTicksPerDay = 86400 * Clock::kTicksPerSecond;
// 0001-01-01 to 9999-12-31 inclusive.
constexpr int64_t kLastDay = 3652058;
}  // namespace

std::string DateOf(uint64_t ticks) {
    // The day is capped before the narrowing cast, so huge tick counts cannot reach the arithmetic
    // below.
    const int64_t days = static_cast<int64_t>(ticks / kTicksPerDay < kLastDay ? ticks / kTicksPerDay : kLastDay);
    // Days since 0001-01-01 to a civil date (Howard Hinnant's algorithm, from 0000-03-01).
    const int64_t z = days + 306;
    const int64_t era = z / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Years here begin in March, putting the leap day last. For ticks 0, z and doy are 306, so mp
    // is 10, day 1 and month 1; January and February then add one to the year.
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

uint64_t SeedOf(const std::string& date) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : "roostrush daily " + date) {
        // Plain char may be signed, and a sign-extended byte would change the hash from one
        // platform to another.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash & ((uint64_t{1} << 53) - 1);
}

std::string Today() { return DateOf(Clock::LocalNowTicks()); }

std::string Yesterday() {
    const uint64_t now = Clock::LocalNowTicks();
    return DateOf(now >= kTicksPerDay ? now - kTicksPerDay : now);
}

std::string Playing() { return Settings::Get(RunRecording::kDailySetting, ""); }
void SetPlaying(const std::string& date) { Settings::Set(RunRecording::kDailySetting, date); }

}  // namespace rr::DailyRoad
