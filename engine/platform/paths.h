#pragma once

#include <string>

namespace gv {

// The process's working directory, or "." when it cannot be read.
std::string currentFolder();

// The folder that holds the running program's executable, or "" when it cannot be found.
std::string executableFolder();

// `name` inside `folder`: `name` itself when it is absolute or `folder` is empty.
std::string pathInFolder(const std::string& folder, const std::string& name);

// True when `path` is an ordinary file (not a device, a FIFO or a folder), links followed.
bool isRegularFile(const std::string& path);

// The folder where `program` keeps what it writes for the user between runs (its log), made when
// missing, readable by the user alone: `program` inside $XDG_STATE_HOME, or inside ~/.local/state
// when that variable is unset, empty or not absolute. "" when it cannot be made, and on Windows,
// where a game's files stay beside it.
std::string userStateFolder(const std::string& program);

// The folder of the user's own settings for `program` (not made): inside $XDG_CONFIG_HOME, or
// inside ~/.config likewise. "" when the home folder is unknown, and on Windows.
std::string userConfigFolder(const std::string& program);

} // namespace gv
