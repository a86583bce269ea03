// Small files the game keeps beside the store in its data folder (the daily run's ghosts), read
// and written through the store's file system: on the page, the browser's local storage. Each
// write replaces the file in one step, as the store's do. Every call reports failure as text.
#pragma once

#include <string>

namespace rr::DataFiles {

// The file's whole text; false when it is missing, cannot be read or there is no data folder.
bool Read(const std::string& name, std::string* text);
std::string Replace(const std::string& name, const std::string& text);
std::string Remove(const std::string& name);  // a missing file is no failure
// Moves the file to NAME.corrupt (over an older one), out of the game's way but kept.
std::string SetAside(const std::string& name);
// Where the player finds the file; empty when there is no data folder.
std::string PathOf(const std::string& name);

}  // namespace rr::DataFiles
