#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Helpers shared by the fuzz targets: quiet logging and scratch files of the process's own.
namespace gvfuzz {

// Every message the engine has.
constexpr int FULL_LOG_LEVEL = 30;

// Starts the log into /dev/null at `level` (by default one that formats every line, so that
// format faults show).
void startQuietLog(int level = FULL_LOG_LEVEL);

// Writes `bytes` into a file of this process (the same file on every call) and returns its path.
std::string writeScratchFile(const std::string& name, const std::string& bytes);

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace gvfuzz
