#include "engine/platform/userMessage.h"

#include <cstdio>

namespace gv {

void tellUser(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

} // namespace gv
