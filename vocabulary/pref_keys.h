// Every key the game keeps in the store, in one place.
#pragma once

#include "platform/graphics_quality.h"

namespace rr::PrefKeys {

inline constexpr const char* kHighScore = "HighScore";             // best run score
inline constexpr const char* kCoins = "numberOfCoins";             // the coin bank
inline constexpr const char* kAudio = "Audio";                     // 1 = sound on; absent = on
inline constexpr const char* kClothingNumber = "Clothing number";  // chosen item, 1 to 10
inline constexpr const char* kLastChestOpen = "LastChestOpen";     // ticks, decimal digits
inline constexpr const char* kNumberLaunch = "NumberLaunch";       // drives the rate panel
inline constexpr const char* kFirstLaunch = "FirstLaunch";         // 1 once the first launch is done
inline constexpr const char* kGamesShowAds = "GamesShowADS";       // advert interval
inline constexpr const char* kNumberForAds = "NumberForADS";       // advert counter
inline constexpr const char* kCheckRockets = "CheckRockets";       // 1 = rocket taken this scene
// The menu's settings panel.
inline constexpr const char* kMusicVolume = "MusicVolumeDb";      // menu group, decibels
inline constexpr const char* kEffectsVolume = "EffectsVolumeDb";  // game group, decibels
inline constexpr const char* kVibration = "Vibration";            // 1 = on (absent = on)
inline constexpr const char* kLeftHanded = "LeftHanded";          // 1 = in-run buttons on the left
inline constexpr const char* kReducedMotion = "ReducedMotion";    // 1 = no shake or flash; absent = the system's
inline constexpr const char* kHighContrast = "HighContrast";      // 1 = obstacles told apart by lightness
inline constexpr const char* kGraphics = kGraphicsQualityKey;     // the page's drawing reads it too
// The daily road.
inline constexpr const char* kDailyBestScore = "DailyBestScore";  // best daily score of DailyBestDate
inline constexpr const char* kDailyBestDate = "DailyBestDate";    // YYYY-MM-DD
inline constexpr const char* kGhostDates = "DailyGhostDates";     // days with a ghost file, by commas
inline constexpr const char* kBestDistance = "BestRunDistance";   // metres the HighScore run reached
inline constexpr const char* kGhost = "Ghost";                    // 1 = the daily ghost shows (absent = on)

}  // namespace rr::PrefKeys
