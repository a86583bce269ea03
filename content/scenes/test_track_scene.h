// A straight road with hand-placed obstacles of each kind at known places, for scripted runs.
// From the start (z0, middle lane):
//   z0 + 40         low barrier, middle lane      (jump, or change lane)
//   z0 + 80         hanging bar, left lane        (slide)
//   z0 + 120 … 170  long "Wall" barrier, middle lane (steering into its side staggers and kicks)
//   z0 + 220        low barrier, left lane
// The setting "track.origin_z" moves the whole track (default 0).
#pragma once

namespace rr {

class Scene;

inline constexpr double kTrackLowZ = 40;
inline constexpr double kTrackBarZ = 80;
inline constexpr double kTrackWallZ = 120;
inline constexpr double kTrackWallLength = 50;
inline constexpr double kTrackSecondLowZ = 220;
inline constexpr double kTrackLength = 1000;

void BuildTestTrackScene(Scene& scene);

}  // namespace rr
