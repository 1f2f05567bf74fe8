#pragma once

#include <string>

namespace gv {

// The process's working directory, or "." when it cannot be read.
std::string currentFolder();

// The folder that holds the running program's executable, or "" when it cannot be found.
std::string executableFolder();

// `name` inside `folder`: `name` itself when it is absolute or `folder` is empty.
std::string pathInFolder(const std::string& folder, const std::string& name);

} // namespace gv
