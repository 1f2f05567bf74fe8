#pragma once

#include <string>
#include <vector>

namespace gv {

// Where a program's data (configuration, font, sprites, sounds) lives, so that it can be started
// from any working directory. Until a program sets a search, names are used as given, relative to
// the working directory.

// Makes start-up look for the data folder: the folder named by GRAVLEN_DATA when that variable
// is set, else the first of `folders` that holds the file `marker` ("" stands for the working
// directory). Later searches replace earlier ones; an empty `marker` turns the search off.
void setDataSearch(std::vector<std::string> folders, std::string marker);

// Finds the data folder of the search set (the game manager calls it first thing at start-up).
// Returns "" when found or when no search is set; otherwise the one line that says where it was
// looked for and how to fix that.
std::string locateDataFolder();

// The data folder found, or "" for the working directory.
std::string dataFolder();

// `name` inside the data folder; an absolute name is kept as it is.
std::string dataPath(const std::string& name);

} // namespace gv
