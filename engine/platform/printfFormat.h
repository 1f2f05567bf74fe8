#pragma once

// Marks a function taking a printf format at argument `formatIndex` and its values from `firstArg`
// on, so that the compiler checks every call. MinGW's compilers take plain "printf" to mean the
// Microsoft C library's formats (no %zu, %lld); the engine formats with the standard ones, which
// the Windows build gets from MinGW's own printf (__USE_MINGW_ANSI_STDIO).
#ifdef __MINGW32__
#define GV_PRINTF_FORMAT(formatIndex, firstArg) __attribute__((format(gnu_printf, formatIndex, firstArg)))
#else
#define GV_PRINTF_FORMAT(formatIndex, firstArg) __attribute__((format(printf, formatIndex, firstArg)))
#endif
