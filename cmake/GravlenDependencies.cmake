# The libraries the engine is built on, found and linked the same way by the build and by the fuzz
# build: SFML 2 (window, drawing, sound), X11 (to check for a display before opening a window),
# OpenGL (to redraw parts of the picture), the wide-character ncurses (the terminal back end,
# for the characters beyond ASCII) and zlib (images from the character-art editor are
# gzip-compressed). Windows has neither X11 nor the terminal back end, and links SFML statically
# (scripts/build-windows-deps builds it).
if(WIN32)
    set(SFML_STATIC_LIBRARIES TRUE)
endif()
find_package(SFML 2.5 COMPONENTS graphics window audio system REQUIRED)
find_package(ZLIB REQUIRED)
if(NOT WIN32)
    find_package(X11 REQUIRED)
    find_package(OpenGL REQUIRED)
    set(CURSES_NEED_NCURSES TRUE)
    set(CURSES_NEED_WIDE TRUE)
    find_package(Curses REQUIRED)
    include(${CMAKE_CURRENT_LIST_DIR}/GravlenCurses.cmake)
endif()

# Links `target`, a library of the engine's sources, with them. SFML and ncurses are part of the
# engine's interface; X11 and OpenGL only of its window back end. The system libraries of the
# platform files (GV_PLATFORM_LIBRARIES, from GravlenPlatform.cmake) are part of the interface.
function(gravlen_link_dependencies target)
    target_link_libraries(${target} PUBLIC sfml-graphics sfml-window sfml-audio sfml-system ${GV_PLATFORM_LIBRARIES})
    target_link_libraries(${target} PRIVATE ZLIB::ZLIB)
    if(NOT WIN32)
        target_link_libraries(${target} PUBLIC Gravlen::curses)
        target_link_libraries(${target} PRIVATE X11::X11 OpenGL::GL)
        target_include_directories(${target} PRIVATE ${CURSES_INCLUDE_DIRS})
    endif()
endfunction()
