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

// Where a file the program writes for the user (its log) goes. A game started in its own data
// folder, or one that set no search, keeps such files in the working directory as given. One
// started elsewhere (installed, or from another folder) may not write there: a relative `name`
// then goes into the user's state folder, $XDG_STATE_HOME/gravlen (by default
// ~/.local/state/gravlen), made when missing; the working directory stays the fallback where the
// system has no such folder.
std::string statePath(const std::string& name);

// The player's own copy of the configuration file `name`, `$XDG_CONFIG_HOME/gravlen/name` (by
// default in ~/.config/gravlen), when the game was started outside its data folder and that file
// exists; else "". The data folder's copy may be read-only, as an installed game's is.
std::string userConfigPath(const std::string& name);

} // namespace gv
