#pragma once

namespace gv {

// Writes the second line of every socket error report: the platform's last error code and its text.
void writeSocketError();

} // namespace gv
