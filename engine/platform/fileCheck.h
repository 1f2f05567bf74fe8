#pragma once

#include <string>

namespace gv {

// Why `path` cannot be read as an ordinary file, or "" when it can. The reason completes a
// sentence about the path: "does not exist", "is a directory", "is a FIFO, not a regular file",
// "is not a regular file", or "cannot be read: " and the system's words. Checked without
// blocking, so a FIFO with no writer is refused at once instead of hanging the caller.
std::string unreadableFileReason(const std::string& path);

} // namespace gv
