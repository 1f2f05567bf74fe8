#pragma once

#include <windows.h>

namespace gvtest {

// Whether the tests run under Wine rather than on Windows: Wine's ntdll exports its version. For
// the few checks where Wine is known to differ from Windows, which skip with the reason printed.
inline bool underWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

} // namespace gvtest
