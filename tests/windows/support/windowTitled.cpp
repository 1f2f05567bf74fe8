#include <windows.h>

#include <cstdint>

#include "tests/support/xServer.h"

// Under Wine the window is found by its title as on X, but what is found is the system's handle
// for it, which X tools cannot use.
unsigned long windowTitled(const std::string& title) {
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(FindWindowA(nullptr, title.c_str())));
}
