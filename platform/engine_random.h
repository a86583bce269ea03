// The game's one random source, seeded by the backend so a run can be replayed exactly.
#pragma once

#include <cstdint>

namespace rr::Random {

void InitState(uint64_t seed);
uint64_t CurrentSeed();  // the seed last given, by the session or InitState
// Keeps the source's state aside while a world of its own is drawn (the daily road), until
// Restore takes it back; a second SetAside before Restore keeps the first state.
void SetAside();
void Restore();  // nothing set aside: nothing changes
// Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Uniform in [min, max).
float Range(float min, float max);
float value();  // uniform in [0, 1)

}  // namespace rr::Random
