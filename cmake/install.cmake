# Install rules: headers, the library, a CMake package (Gravlen::gravlen), gravlen.pc, and, when
# built, the game with its data and the sprite checker.
include(CMakePackageConfigHelpers)

set(GV_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/gravlen)
set(GV_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Gravlen)

# Headers keep their engine/<subsystem>/ paths, so games include them as they do in this tree.
# Only the public ones go: the display's back ends (with their system code) and their factory are
# reached only through DisplayManager and DisplayBackend, and the other headers left out here are
# the inner workings of one source file or one subsystem, included by no installed header (the
# consumer tests check that every header an installed header includes is installed too).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/engine DESTINATION ${GV_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h"
        PATTERN "display/window" EXCLUDE
        PATTERN "display/terminal" EXCLUDE
        PATTERN "display/missingTerminal" EXCLUDE
        PATTERN "display/HeadlessBackend.h" EXCLUDE
        PATTERN "display/makeDisplayBackend.h" EXCLUDE
        PATTERN "display/makeTerminalBackend.h" EXCLUDE
        PATTERN "display/keyTable.h" EXCLUDE
        PATTERN "display/cellBlock.h" EXCLUDE
        PATTERN "display/nearestCell.h" EXCLUDE
        PATTERN "core/logExcerpt.h" EXCLUDE
        PATTERN "core/eventRouting.h" EXCLUDE
        PATTERN "network/socketErrorLog.h" EXCLUDE
        PATTERN "path/OpenQueue.h" EXCLUDE
        PATTERN "path/PathFind.h" EXCLUDE
        PATTERN "path/cellCover.h" EXCLUDE
        PATTERN "resources/spriteColors.h" EXCLUDE
        PATTERN "resources/xpImage.h" EXCLUDE
        PATTERN "world/attributeText.h" EXCLUDE
        PATTERN "platform/TimeSource.h" EXCLUDE
        PATTERN "platform/SystemTimeSource.h" EXCLUDE
        PATTERN "platform/windows" EXCLUDE
        PATTERN "platform/fileCheck.h" EXCLUDE
        PATTERN "platform/socket.h" EXCLUDE
        PATTERN "platform/stopSignal.h" EXCLUDE
        PATTERN "platform/terminalRestore.h" EXCLUDE
        PATTERN "platform/terminalCheck.h" EXCLUDE
        PATTERN "platform/timerResolution.h" EXCLUDE
        PATTERN "platform/wallClock.h" EXCLUDE)
install(FILES ${PROJECT_BINARY_DIR}/include/engine/core/version.h DESTINATION ${GV_INSTALL_INCLUDEDIR}/engine/core)

install(TARGETS gravlen EXPORT GravlenTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT GravlenTargets NAMESPACE Gravlen:: DESTINATION ${GV_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/GravlenConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/GravlenConfig.cmake
                              INSTALL_DESTINATION ${GV_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/GravlenConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/GravlenConfig.cmake ${PROJECT_BINARY_DIR}/GravlenConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/GravlenCurses.cmake
        DESTINATION ${GV_INSTALL_CMAKEDIR})

# pkg-config, relocatable (found from where the file lies, so `cmake --install --prefix` works).
# A library built with the sanitizers needs them at link time too.
file(RELATIVE_PATH GV_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
set(GV_PC_LINK_FLAGS "")
if(GV_SANITIZE)
    list(JOIN GV_SANITIZER_FLAGS " " GV_PC_LINK_FLAGS)
endif()
set(GV_PC_REQUIRES "sfml-graphics >= 2.5 sfml-window >= 2.5 sfml-audio >= 2.5 sfml-system >= 2.5 ncursesw x11 gl zlib")
set(GV_PC_CFLAGS "")
if(WIN32)
    # The Windows SDK carries static SFML and its dependencies beside the engine, without .pc files
    # of their own: they are named here, each after the libraries it needs.
    set(GV_PC_REQUIRES "")
    # SFML's headers sit beside the engine's folder; OpenAL is the one DLL, named by its import
    # library's path since -static makes the linker look only for static ones.
    set(GV_PC_CFLAGS "-I\${prefix}/${CMAKE_INSTALL_INCLUDEDIR} -DSFML_STATIC")
    string(JOIN " " GV_PC_LINK_FLAGS ${GV_PC_LINK_FLAGS} -lsfml-graphics-s -lsfml-window-s -lsfml-audio-s
           -lsfml-system-s -lfreetype -lz -lFLAC -lvorbisenc -lvorbisfile -lvorbis -logg
           \${libdir}/libOpenAL32.dll.a -lopengl32 -lgdi32 -lwinmm -lws2_32 -static)
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/gravlen.pc.in ${PROJECT_BINARY_DIR}/gravlen.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/gravlen.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The guide in docs/ beside the README, as in the source tree, so that their links work:
# the Markdown pages and the pictures they show.
set(GV_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/gravlen)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${GV_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION ${GV_INSTALL_DOCDIR}
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png")

if(GRAVLEN_BUILD_GAME)
    install(TARGETS dungeon RUNTIME DESTINATION ${GRAVLEN_GAME_BINDIR})
    # Where the installed dungeon looks for its configuration, font, sprites and sounds; not the
    # logs of games and tests played in the source's data folder.
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${GRAVLEN_GAME_DATADIR}
            PATTERN "*.log" EXCLUDE)
endif()
if(GRAVLEN_BUILD_TOOLS)
    install(TARGETS gv-sprite-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(UNIX AND NOT APPLE)
    # What a Linux desktop shows of the game (its menu entry, icon and software-centre page) and
    # the manual pages, in the places the freedesktop.org conventions and man look in.
    set(GV_LINUX ${PROJECT_SOURCE_DIR}/packaging/linux)
    if(GRAVLEN_BUILD_GAME)
        install(FILES ${GV_LINUX}/dungeon.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
        install(FILES ${GV_LINUX}/org.gravlen.dungeon.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
        install(FILES ${GV_LINUX}/org.gravlen.dungeon.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
        install(FILES ${GV_LINUX}/org.gravlen.dungeon.svg
                DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
    endif()
    if(GRAVLEN_BUILD_TOOLS)
        # The image writer goes only here: the Windows SDK has no use for it.
        install(TARGETS gv-xp-write RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
        install(FILES ${GV_LINUX}/gv-sprite-check.1 ${GV_LINUX}/gv-xp-write.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endif()
