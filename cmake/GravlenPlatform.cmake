# Chooses the platform files for the system being built for. The POSIX implementations sit in
# engine/platform/; a Windows implementation of the same name in engine/platform/windows/ takes
# the place of each on Windows, where the X11 and terminal helpers and the terminal back end are
# left out. Expects GV_ENGINE_SOURCES (every engine source) and leaves in it the sources for this
# system; sets GV_PLATFORM_SOURCES (this system's platform files alone, for their tests) and
# GV_PLATFORM_LIBRARIES (the system libraries they use).
set(GV_PLATFORM_DIR ${PROJECT_SOURCE_DIR}/engine/platform)
file(GLOB GV_WINDOWS_PLATFORM_SOURCES CONFIGURE_DEPENDS ${GV_PLATFORM_DIR}/windows/*.cpp)
list(FILTER GV_ENGINE_SOURCES EXCLUDE REGEX "/engine/platform/windows/")
set(GV_PLATFORM_LIBRARIES "")
if(WIN32)
    foreach(source IN LISTS GV_WINDOWS_PLATFORM_SOURCES)
        get_filename_component(name ${source} NAME)
        list(REMOVE_ITEM GV_ENGINE_SOURCES ${GV_PLATFORM_DIR}/${name})
    endforeach()
    list(REMOVE_ITEM GV_ENGINE_SOURCES ${GV_PLATFORM_DIR}/terminalRestore.cpp ${GV_PLATFORM_DIR}/X11InputState.cpp)
    # No terminal back end: ncurses is not there, and makeTerminalBackend() says so.
    list(FILTER GV_ENGINE_SOURCES EXCLUDE REGEX "/engine/display/terminal/")
    list(APPEND GV_ENGINE_SOURCES ${GV_WINDOWS_PLATFORM_SOURCES})
    # Winsock 2 and the multimedia timer's resolution request.
    set(GV_PLATFORM_LIBRARIES ws2_32 winmm)
endif()
set(GV_PLATFORM_SOURCES ${GV_ENGINE_SOURCES})
list(FILTER GV_PLATFORM_SOURCES INCLUDE REGEX "/engine/platform/")
