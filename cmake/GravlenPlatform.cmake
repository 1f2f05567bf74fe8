# Chooses the system files for the system being built for. The POSIX implementations sit in
# engine/platform/; a Windows implementation of the same name in engine/platform/windows/ takes
# the place of each on Windows. The window back end's own system code sits in
# engine/display/window/x11/ and engine/display/window/win32/, one folder per system. Windows has
# no terminal back end: engine/display/missingTerminal/ stands in for engine/display/terminal/
# there. Expects GV_ENGINE_SOURCES (every engine source) and leaves in it the sources for this
# system; sets GV_PLATFORM_SOURCES (this system's platform files alone, for their tests) and
# GV_PLATFORM_LIBRARIES (the system libraries they use).
# Found from this file, since the fuzzing build, a project of its own, chooses with it too.
get_filename_component(GV_PLATFORM_DIR ${CMAKE_CURRENT_LIST_DIR}/../engine/platform ABSOLUTE)
file(GLOB GV_WINDOWS_PLATFORM_SOURCES CONFIGURE_DEPENDS ${GV_PLATFORM_DIR}/windows/*.cpp)
list(FILTER GV_ENGINE_SOURCES EXCLUDE REGEX "/engine/platform/windows/")
set(GV_PLATFORM_LIBRARIES "")
if(WIN32)
    foreach(source IN LISTS GV_WINDOWS_PLATFORM_SOURCES)
        get_filename_component(name ${source} NAME)
        list(REMOVE_ITEM GV_ENGINE_SOURCES ${GV_PLATFORM_DIR}/${name})
    endforeach()
    list(REMOVE_ITEM GV_ENGINE_SOURCES ${GV_PLATFORM_DIR}/terminalRestore.cpp)
    list(FILTER GV_ENGINE_SOURCES EXCLUDE REGEX "/engine/display/window/x11/")
    # No terminal back end: ncurses is not there, and the stand-in says so when it is chosen.
    list(FILTER GV_ENGINE_SOURCES EXCLUDE REGEX "/engine/display/terminal/")
    list(APPEND GV_ENGINE_SOURCES ${GV_WINDOWS_PLATFORM_SOURCES})
    # Winsock 2 and the multimedia timer's resolution request.
    set(GV_PLATFORM_LIBRARIES ws2_32 winmm)
else()
    list(FILTER GV_ENGINE_SOURCES EXCLUDE REGEX "/engine/display/window/win32/")
    list(FILTER GV_ENGINE_SOURCES EXCLUDE REGEX "/engine/display/missingTerminal/")
endif()
set(GV_PLATFORM_SOURCES ${GV_ENGINE_SOURCES})
list(FILTER GV_PLATFORM_SOURCES INCLUDE REGEX "/engine/platform/")
