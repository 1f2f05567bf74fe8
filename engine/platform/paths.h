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

} // namespace gv
