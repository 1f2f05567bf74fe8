# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers (the POSIX-threads variant,
# which std::thread needs). Libraries are looked up in MinGW's own folder and in the prefix that
# scripts/build-windows-deps fills, named by GV_WINDOWS_DEPS (or the environment variable of the
# same name).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(GV_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GV_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GV_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${GV_MINGW_HOST}-windres)

if(NOT GV_WINDOWS_DEPS AND DEFINED ENV{GV_WINDOWS_DEPS})
    set(GV_WINDOWS_DEPS $ENV{GV_WINDOWS_DEPS})
endif()
# Handed on to the test projects that try_compile builds.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GV_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${GV_MINGW_HOST} ${GV_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C library's printf family with the standard formats (%zu, %lld), as on every other system.
set(CMAKE_C_FLAGS_INIT -D__USE_MINGW_ANSI_STDIO=1)
set(CMAKE_CXX_FLAGS_INIT -D__USE_MINGW_ANSI_STDIO=1)

# Programs carry the C and C++ run-times and winpthreads in themselves, so that they need no
# MinGW DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Test programs run under Wine: its 64-bit loader itself, since Debian's wine wrapper complains on
# every start where the 32-bit half is not installed.
find_program(GV_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(GV_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${GV_WINE})
endif()
