// rr::Random: the engine's seeded random source.
#include <algorithm>

#include "engine/core/engine.h"
#include "platform/engine_random.h"

namespace rr {

namespace Random {
void InitState(uint64_t seed) { Engine::Get().random.Seed(seed); }
uint64_t CurrentSeed() { return Engine::Get().random.seed(); }
void SetAside() {
    Engine& engine = Engine::Get();
    if (!engine.randomAside) engine.randomAside = engine.random;
}
void Restore() {
    Engine& engine = Engine::Get();
    if (engine.randomAside) engine.random = *engine.randomAside;
    engine.randomAside.reset();
}
int Range(int minInclusive, int maxExclusive) { return Engine::Get().random.Range(minInclusive, maxExclusive); }
float Range(float min, float max) { return min + static_cast<float>(Engine::Get().random.Unit()) * (max - min); }
// A double draw just below 1 rounds to 1 as a float: keep the range half-open.
float value() { return std::min(static_cast<float>(Engine::Get().random.Unit()), 0x1.fffffep-1f); }
}  // namespace Random

}  // namespace rr
